#pragma once
// Placeholder contract; the tween module fills this in.
namespace engine {
class TimerManager {
 public:
  TimerManager();
  ~TimerManager();
  void Update(double unscaledDt);
  void CancelAll();
};
}  // namespace engine
