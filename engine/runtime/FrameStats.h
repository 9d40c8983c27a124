#pragma once
// Frame-time statistics for --stats: every report window (5 s of wall time) and at exit, one log line
// with frames per second, the frame time's p50, p99 and max, and the mean split of a frame into update,
// physics (the fixed steps), render and present. Times are wall time of the frame's work, without the
// sleep that holds a window to its frame rate.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FrameSplit {
  double update = 0, physics = 0, render = 0, present = 0;  // seconds
};

class FrameStats {
 public:
  static constexpr double kWindowSeconds = 5.0;

  // One frame that took `frameSeconds` of work and ended at wall time `now`. Answers the report line
  // once a window is full (the window then starts again).
  std::optional<std::string> Add(double frameSeconds, const FrameSplit& split, double now);
  // The line for the frames since the last report (the exit report); nullopt when there were none.
  std::optional<std::string> Flush(double now);

 private:
  std::string Report(double now);
  std::vector<double> frames_;
  FrameSplit sum_;
  double windowStart_ = -1;
};

}  // namespace engine
