/*
 * Plays a list of sprite frames over time: Play copies the public fields into the sequence, Update
 * advances it and shows a frame when the index changes, and the end of the sequence stops playback
 * and calls onFinished. Changes to the fields therefore take effect at the next Play.
 */
#include "engine/anim/FrameLoopBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void FrameLoopBase::Play() {
  touched_ = true;
  sequence_.frames = frames;
  sequence_.fps = fps;
  sequence_.loop = loop;
  sequence_.Restart();
  playing_ = true;
  if (fps <= 0 && !frames.empty())
    Log::Warning("[Anim] " + TypeName() + " on '" + name() + "': fps must be above 0; first frame held");
  ShowCurrent();
}

void FrameLoopBase::Play(std::vector<std::string> newFrames, float newFps, bool newLoop) {
  frames = std::move(newFrames);
  fps = newFps;
  loop = newLoop;
  Play();
}

void FrameLoopBase::Stop() {
  touched_ = true;
  playing_ = false;
}

// Play and Stop both set touched_, so a call made before Start is not overridden by playOnStart.
void FrameLoopBase::Start() {
  if (playOnStart && !touched_) Play();
}

void FrameLoopBase::ShowCurrent() {
  const std::string& f = sequence_.CurrentFrame();
  if (sequence_.FrameIndex() < 0) return;
  if (!Show(f) && !warnedNoTarget_) {
    warnedNoTarget_ = true;
    Log::Warning("[Anim] " + TypeName() + " on '" + name() + "' has nothing to draw its frames on");
  }
}

void FrameLoopBase::Update() {
  if (!playing_) return;
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  int before = sequence_.FrameIndex();
  bool finished = sequence_.Advance(dt);
  if (sequence_.FrameIndex() != before) ShowCurrent();
  if (!finished) return;
  // Cleared before the handler runs, so a Play called from it is not undone.
  playing_ = false;
  if (!onFinished) return;
  auto cb = onFinished;  // the handler may replace itself
  cb();
}

}  // namespace engine
