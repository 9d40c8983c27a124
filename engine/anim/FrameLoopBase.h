#pragma once
// Cycles a picture through a list of sprites at a frame rate (running frames of skin icons in menus).
// SpriteFrameLoop drives a SpriteRenderer, ImageFrameLoop a UI Image.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/FrameSequence.h"
#include "engine/core/Component.h"

namespace engine {

class FrameLoopBase : public Component {
 public:
  // Authored.
  std::vector<std::string> frames;
  float fps = 12;
  bool loop = true;
  bool playOnStart = true;      // plays on the first frame unless code already played or stopped it
  bool useUnscaledTime = false;

  // Called once when a once-through loop has shown its last frame for a frame's time. It may play again.
  std::function<void()> onFinished;

  // Restarts from frame 0, shown at once.
  void Play();
  void Play(std::vector<std::string> newFrames, float newFps, bool newLoop);
  // Holds the frame shown now.
  void Stop();
  bool isPlaying() const { return playing_; }
  int currentFrame() const { return sequence_.FrameIndex(); }

  void Start() override;
  void Update() override;

 protected:
  // Puts the sprite on the target; false when there is no target.
  virtual bool Show(const std::string& sprite) = 0;

 private:
  void ShowCurrent();
  FrameSequence sequence_;
  bool playing_ = false;
  bool touched_ = false;  // played or stopped by code before Start
  bool warnedNoTarget_ = false;
};

}  // namespace engine
