/*
 * Runs a countdown on a repeating engine timer and reports to two callback lists. The value and
 * the timer are separate state: StartCountDown can replace the value under a running timer, and
 * only Finish or destruction stops the timer from here. Callbacks may change the countdown while
 * being called, so the loops go over copies.
 */
#include "game/data/CountdownTimerUtility.h"

#include <algorithm>
#include <string>

#include "game/core/Logs.h"

namespace game {

namespace {
template <class C>
void RemoveOne(std::vector<C>& list, const C& callback) {
  auto it = std::find(list.begin(), list.end(), callback);
  if (it != list.end()) list.erase(it);
}
template <class C>
void DropDead(std::vector<C>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const C& c) { return !c.Alive(); }), list.end());
}
}  // namespace

CountdownTimerUtility::CountdownTimerUtility(const engine::Object* owner) : owner(owner) {}

// The timer's lambda holds `this`, so it must be cancelled before the object goes.
CountdownTimerUtility::~CountdownTimerUtility() { StopTimer(); }

bool CountdownTimerUtility::StartCountDown(int64_t time, int step, bool forceStart) {
  // A value of exactly 0 does not block, so a completion callback can restart the countdown
  // without force.
  if (!forceStart && timeRemain > 0) return false;
  if (step <= 0) {
    Logs::LogError("[Countdown] step " + std::to_string(step) + " is not positive; ticking every second");
    step = 1;
  }
  timeRemain = time;
  // A timer already ticking keeps its old step and phase; only the value changes, and the new step
  // is not used.
  if (!StillCountDown()) {
    counterStep = step;
    tickStream = engine::Timers::Start(double(step), [this] { Tick(); }, -1, owner);
  }
  return true;
}

void CountdownTimerUtility::Finish(bool isComplete) {
  if (isComplete) {
    auto complete = onComplete;
    for (const auto& c : complete) c();
  }
  // Stops after the completion callbacks, so a restart made by one of them is ended here as well.
  StopTimer();
  timeRemain = -1;
  onTick.clear();
}

void CountdownTimerUtility::Tick() {
  timeRemain -= counterStep;
  // Kept aside so that a tick callback that restarts the countdown changes neither what the others
  // are told nor the test for 0.
  const int64_t now = timeRemain;
  // Copies: a callback may restart, finish, or change the lists.
  DropDead(onTick);
  auto ticks = onTick;
  for (const auto& t : ticks) t(float(now));
  // The time should be a multiple of the step: 6 in steps of 2 reaches 0, while 5 goes 3, 1, -1
  // and completes nothing.
  if (now == 0) {
    DropDead(onComplete);
    auto complete = onComplete;
    for (const auto& c : complete) c();
  }
}

void CountdownTimerUtility::AssignOnTick(const TickCallback& callback) {
  if (callback) onTick.push_back(callback);
}
void CountdownTimerUtility::UnAssignOnTick(const TickCallback& callback) {
  if (callback) RemoveOne(onTick, callback);
}
void CountdownTimerUtility::AssignOnComplete(const CompleteCallback& callback) {
  if (callback) onComplete.push_back(callback);
}
void CountdownTimerUtility::UnAssignComplete(const CompleteCallback& callback) {
  if (callback) RemoveOne(onComplete, callback);
}
bool CountdownTimerUtility::HasTick(const TickCallback& callback) const {
  return std::find(onTick.begin(), onTick.end(), callback) != onTick.end();
}
bool CountdownTimerUtility::HasComplete(const CompleteCallback& callback) const {
  return std::find(onComplete.begin(), onComplete.end(), callback) != onComplete.end();
}

bool CountdownTimerUtility::StillCountDown() const { return engine::Timers::IsRunning(tickStream); }

void CountdownTimerUtility::StopTimer() {
  if (tickStream.IsValid()) engine::Timers::Cancel(tickStream);
  tickStream = {};
}

}  // namespace game
