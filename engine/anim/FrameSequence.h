#pragma once
// The clock of a sprite-frame animation: which frame of a list shows after some time at a frame rate,
// looping or once. Frame 0 shows from time 0; a once-through sequence finishes when its last frame has
// been shown for one frame's time, and then holds that frame.
#include <string>
#include <vector>

namespace engine {

class FrameSequence {
 public:
  std::vector<std::string> frames;
  float fps = 12;  // <= 0 holds the first frame
  bool loop = true;

  void Restart();
  // Jumps to a play time (seconds from the start).
  void SetTime(double t);
  // Answers true on the call that finishes a once-through sequence (never for a loop). An empty list
  // finishes at once.
  bool Advance(float dt);
  int FrameIndex() const;                  // -1 without frames
  const std::string& CurrentFrame() const; // "" without frames
  bool finished() const { return finished_; }
  double time() const { return time_; }
  float Duration() const;                  // one pass, in seconds; 0 when it cannot advance
  float NormalizedTime() const;            // passes played (1.5: half-way through the second loop)

 private:
  double time_ = 0;
  bool finished_ = false;
};

}  // namespace engine
