#include "game/core/Excutor.h"

#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace game {

PT_REGISTER_COMPONENT(Excutor);

namespace {
// Static initialisation runs on the program's main thread; EnsureCreated confirms it at boot.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
// Guards the runner's lifetime against workers enqueueing while the main thread destroys it.
std::mutex g_gate;
Excutor* g_live = nullptr;

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread.load(); }
}  // namespace

Excutor* Excutor::EnsureCreated() {
  g_mainThread = std::this_thread::get_id();
  // Boot makes the runner on purpose: no "not found" warning for that.
  if (!Registered() && engine::Engine::Current() && !engine::Engine::Get().FindObjectOfType<Excutor>(true))
    engine::GameObject::Create("Excutor")->AddComponent<Excutor>();
  return Adopt(Instance());
}

Excutor* Excutor::Adopt(Excutor* e) {
  // Inside a template build its Awake (which also sets this) waits for the end of the build.
  if (e) {
    std::lock_guard lock(g_gate);
    g_live = e;
  }
  return e;
}

void Excutor::OnAwake() {
  std::lock_guard lock(g_gate);
  g_live = this;
}

void Excutor::OnDestroy() {
  {
    std::lock_guard lock(g_gate);
    if (g_live == this) g_live = nullptr;
  }
  SingletonFreeAlive<Excutor>::OnDestroy();
}

Excutor* Excutor::RunnerForSchedule() {
  {
    std::lock_guard lock(g_gate);
    if (g_live) return g_live;
  }
  if (!OnMainThread()) {
    engine::Log::Error("[Excutor] Schedule from a worker thread before the runner exists: the task is dropped");
    return nullptr;
  }
  if (!engine::Engine::Current()) {
    engine::Log::Error("[Excutor] Schedule with no engine running: the task is dropped");
    return nullptr;
  }
  // Made on demand (with the "not found" warning): boot should have made it already.
  return Adopt(Instance());
}

bool Excutor::EnqueueTask(std::function<void()> task) {
  if (!RunnerForSchedule()) return false;
  std::lock_guard gate(g_gate);
  if (!g_live) return false;  // destroyed meanwhile
  std::lock_guard lock(g_live->tasksLock);
  g_live->tasks.push_back(std::move(task));
  return true;
}

bool Excutor::EnqueueRoutine(engine::Routine routine) {
  if (!RunnerForSchedule()) return false;
  std::lock_guard gate(g_gate);
  if (!g_live) return false;
  std::lock_guard lock(g_live->enumeratorsLock);
  g_live->enumerators.push_back(std::move(routine));
  return true;
}

void Excutor::Schedule(std::function<void()> task, float delayTime, bool ignoreTimeScale) {
  if (!task) return;
  if (delayTime != 0) {
    EnqueueRoutine(DelayRoutine(std::move(task), delayTime, ignoreTimeScale));
    return;
  }
  EnqueueTask(std::move(task));
}

void Excutor::Schedule(engine::Routine routine) {
  if (!routine.Valid()) return;
  EnqueueRoutine(std::move(routine));
}

engine::Routine Excutor::DelayRoutine(std::function<void()> task, float delayTime, bool ignoreTimeScale) {
  double elapsed = 0;
  long frame = engine::Time::frameCount();
  while (elapsed < delayTime) {
    co_await engine::NextFrame{};
    // A routine started during Update is resumed once more in that frame: that frame does not count.
    if (engine::Time::frameCount() == frame) continue;
    frame = engine::Time::frameCount();
    elapsed += ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  }
  Schedule(std::move(task), 0, false);
}

size_t Excutor::PendingTasks() {
  std::lock_guard lock(tasksLock);
  return tasks.size();
}

size_t Excutor::PendingRoutines() {
  std::lock_guard lock(enumeratorsLock);
  return enumerators.size();
}

void Excutor::Update() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(tasksLock);
      if (tasks.empty()) break;
      task = std::move(tasks.front());
      tasks.pop_front();
    }
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[Excutor] a task threw: ") + e.what());
    } catch (...) {
      engine::Log::Error("[Excutor] a task threw an unknown exception");
    }
  }
  for (;;) {
    engine::Routine routine;
    {
      std::lock_guard lock(enumeratorsLock);
      if (enumerators.empty()) break;
      routine = std::move(enumerators.front());
      enumerators.pop_front();
    }
    StartCoroutine(std::move(routine));
  }
}

}  // namespace game
