/*
 * Turns an entry's play time into a clip position and its mix time into a blend weight.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrackEntry::SetTrackTime(double t) {
  if (!std::isfinite(t) || t < 0) t = 0;
  trackTime_ = t;
  // Events are raised after lastTime_, so moving it along skips those jumped over.
  lastTime_ = t;
}

float TrackEntry::AnimationTime() const {
  if (!animation_) return 0;
  float d = animation_->duration;
  if (d <= 0) return 0;
  if (loop) return float(std::fmod(trackTime_, double(d)));
  return float(std::min(trackTime_, double(d)));
}

float TrackEntry::MixAlpha() const {
  if (!mixingFrom_ || mixDuration <= 0) return 1;
  return std::clamp(mixTime_ / mixDuration, 0.0f, 1.0f);
}

}  // namespace engine
