#pragma once
// Repeating timers on real time (the time scale does not slow them), driven once a frame by the Engine
// after the tweens. Countdowns tick on them once a second.
//
// Catch-up: a long frame runs every tick that fell due in it (3.5 periods: 3 ticks) and carries the rest
// over, so a timer never drifts. A tick may cancel its own timer or start others (those start counting on
// the next frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

// Names one run of one timer: a handle to a cancelled or finished timer stays harmless even after its
// slot is reused.
struct TimerHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no timer
  bool IsValid() const { return generation != 0; }  // was issued (it may have stopped since)
  bool operator==(const TimerHandle&) const = default;
};

class TimerManager {
 public:
  TimerManager();
  ~TimerManager();
  TimerManager(const TimerManager&) = delete;
  TimerManager& operator=(const TimerManager&) = delete;

  // Calls tick every periodSeconds, repeatCount times (-1: until cancelled). With an owner, the timer stops
  // silently once the owner is destroyed. Bad arguments log and answer an invalid handle.
  TimerHandle Start(double periodSeconds, std::function<void()> tick, int repeatCount = -1,
                    const Object* owner = nullptr);
  // Answers whether the timer was running.
  bool Cancel(TimerHandle h);
  bool IsRunning(TimerHandle h) const;
  // Seconds until the next tick of a running timer; 0 otherwise.
  double TimeToNextTick(TimerHandle h) const;
  void CancelAll();
  size_t RunningCount() const;

  void Update(double unscaledDt);

 private:
  struct Slot {
    uint32_t generation = 0;
    bool running = false;
    double period = 1;
    double accumulated = 0;
    int remaining = -1;  // ticks left, -1: forever
    std::function<void()> tick;
    bool hasOwner = false;
    const Object* owner = nullptr;
    std::weak_ptr<void> ownerToken;
    uint64_t bornInWalk = 0;  // started during that Update: waits for the next one
  };
  const Slot* Find(TimerHandle h) const;
  static bool OwnerAlive(const Slot& s);
  void Stop(uint32_t index);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> freeAfterWalk_;
  int updating_ = 0;
  uint64_t walk_ = 0;
};

// The running engine's timers. Without a running engine they log and do nothing.
class Timers {
 public:
  static TimerHandle Start(double periodSeconds, std::function<void()> tick, int repeatCount = -1,
                           const Object* owner = nullptr);
  static bool Cancel(TimerHandle h);
  static bool IsRunning(TimerHandle h);
  static void CancelAll();
};

}  // namespace engine
