#pragma once
// Hands work to the main loop from any thread. Tasks queued here run in the runner's Update, in order;
// tasks queued while the queue drains run in the same drain. A delayed task waits in a routine that
// counts frame time (game time, or real time with ignoreTimeScale) and is queued once the delay has
// passed, so it runs in the drain of the frame after.
//
// Boot creates the runner on the main thread (EnsureCreated) before any worker may schedule. A schedule
// from a worker thread before that is logged and dropped: scene objects are only made on the main thread.
#include <deque>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/core/Routine.h"
#include "game/core/SingletonFreeAlive.h"

namespace game {

class Excutor : public SingletonFreeAlive<Excutor> {
 public:
  static void Schedule(std::function<void()> task, float delayTime = 0, bool ignoreTimeScale = false);

  // A task taking one argument, which receives `value`.
  template <class T, class F>
    requires std::is_invocable_v<F&, T&>
  static void Schedule(F task, T value, float delayTime = 0, bool ignoreTimeScale = false) {
    Schedule(std::function<void()>([task = std::move(task), value = std::move(value)]() mutable { task(value); }),
             delayTime, ignoreTimeScale);
  }

  // Starts the routine on the runner at its next drain.
  static void Schedule(engine::Routine routine);

  // Makes the runner if needed (main thread only) and remembers the calling thread as the main thread.
  static Excutor* EnsureCreated();

  size_t PendingTasks();
  size_t PendingRoutines();

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  static bool EnqueueTask(std::function<void()> task);
  static bool EnqueueRoutine(engine::Routine routine);
  // The live runner for a schedule, made on the main thread when missing; nullptr (logged) otherwise.
  static Excutor* RunnerForSchedule();
  static Excutor* Adopt(Excutor* e);
  static engine::Routine DelayRoutine(std::function<void()> task, float delayTime, bool ignoreTimeScale);

  std::mutex tasksLock;
  std::deque<std::function<void()>> tasks;
  std::mutex enumeratorsLock;
  std::deque<engine::Routine> enumerators;
};

}  // namespace game
