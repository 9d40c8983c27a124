#pragma once
// One countdown in whole seconds on a repeating real-time timer. Each tick takes counterStep off, tells
// the tick callbacks the seconds left, and the completion callbacks when exactly 0 is reached. Reaching
// 0 does not stop the timer: unless someone restarts or finishes it, it goes on into negative values.
#include <cstdint>
#include <vector>

#include "engine/core/Timers.h"
#include "game/data/CountdownCallback.h"

namespace engine {
class Object;
}

namespace game {

class CountdownTimerUtility {
 public:
  using TickCallback = CountdownCallback<void(float)>;
  using CompleteCallback = CountdownCallback<void()>;

  // With an owner, the timer stops when the owner is destroyed.
  explicit CountdownTimerUtility(const engine::Object* owner = nullptr);
  ~CountdownTimerUtility();
  CountdownTimerUtility(const CountdownTimerUtility&) = delete;
  CountdownTimerUtility& operator=(const CountdownTimerUtility&) = delete;

  // Without force, a countdown still above 0 is left alone (answers false). Otherwise the value becomes
  // `time`, and a timer ticking every counterStep seconds is started unless one already ticks (it then
  // simply goes on with the new value).
  bool StartCountDown(int64_t time, int counterStep = 1, bool forceStart = false);
  // With isComplete the completion callbacks run first. Stops the timer, sets -1 and drops every tick
  // callback; completion callbacks stay.
  void Finish(bool isComplete);

  // Null callbacks are ignored; the same callback may be added more than once (Remove takes one copy).
  void AssignOnTick(const TickCallback& callback);
  void UnAssignOnTick(const TickCallback& callback);
  void AssignOnComplete(const CompleteCallback& callback);
  void UnAssignComplete(const CompleteCallback& callback);
  bool HasTick(const TickCallback& callback) const;
  bool HasComplete(const CompleteCallback& callback) const;
  size_t TickCount() const { return onTick.size(); }
  size_t CompleteCount() const { return onComplete.size(); }

  // A timer is ticking.
  bool StillCountDown() const;
  // The value is above 0.
  bool StreamIsLive() const { return timeRemain > 0; }
  int64_t TimeRemain() const { return timeRemain; }

  // One tick by hand (what the timer calls).
  void Tick();

 private:
  void StopTimer();

  int64_t timeRemain = 0;
  int counterStep = 1;
  engine::TimerHandle tickStream;
  const engine::Object* owner = nullptr;
  std::vector<TickCallback> onTick;
  std::vector<CompleteCallback> onComplete;
};

}  // namespace game
