/*
 * Keeps one accumulated play time and works out the frame from it on demand, so no frame counter
 * is stored. Advance and SetTime move that time and set the finished flag, which then stops
 * Advance until Restart or SetTime clears it.
 */
#include "engine/anim/FrameSequence.h"

#include <cmath>

namespace engine {

namespace {
// A frame boundary reached by summing frame times must not be missed by a rounding error.
constexpr double kEdge = 1e-6;
}  // namespace

void FrameSequence::Restart() {
  time_ = 0;
  finished_ = false;
}

void FrameSequence::SetTime(double t) {
  time_ = std::isfinite(t) && t > 0 ? t : 0;
  finished_ = !loop && !frames.empty() && fps > 0 && time_ * fps + kEdge >= double(frames.size());
}

float FrameSequence::Duration() const {
  if (frames.empty() || fps <= 0) return 0;
  return float(frames.size()) / fps;
}

bool FrameSequence::Advance(float dt) {
  if (finished_) return false;
  if (frames.empty()) {
    finished_ = !loop;
    return finished_;
  }
  if (fps <= 0 || !std::isfinite(dt) || dt <= 0) return false;
  time_ += dt;
  // With 6 frames at 12 fps the end is reached at 0.5 s, since 0.5 * 12 = 6.
  if (!loop && time_ * fps + kEdge >= double(frames.size())) {
    finished_ = true;
    return true;
  }
  return false;
}

int FrameSequence::FrameIndex() const {
  const long n = long(frames.size());
  if (n == 0) return -1;
  if (fps <= 0) return 0;
  long i = long(std::floor(time_ * fps + kEdge));
  if (loop) return int(i % n);
  // time_ may overshoot the end, so the index is capped at the last frame.
  return int(i < n ? i : n - 1);
}

const std::string& FrameSequence::CurrentFrame() const {
  static const std::string kNone;
  int i = FrameIndex();
  return i < 0 ? kNone : frames[size_t(i)];
}

float FrameSequence::NormalizedTime() const {
  float d = Duration();
  if (d <= 0) return finished_ ? 1.0f : 0.0f;
  return float(time_ / d);
}

}  // namespace engine
