#pragma once
// The running game world: every GameObject, the frame loop, time, scenes and the systems that modules
// (physics, input, rendering, audio) plug into.
//
// Frame order: input events -> fixed steps (FixedUpdate, physics step, buffered contact callbacks) as the
// accumulated scaled time allows -> Start of new components -> Update -> resumed routines -> tweens and
// timers -> LateUpdate -> end-of-frame work (scene loads, deferred destruction) -> render.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

class Random;
class RoutineRunner;
class TweenManager;
class TimerManager;
class SceneManager;

// A module's hooks into the frame. All default to nothing.
class System {
 public:
  virtual ~System() = default;
  virtual void PollInput() {}                   // start of the frame: deliver input events
  virtual void BeforeFixedUpdate(float /*dt*/) {}
  virtual void FixedStep(float /*dt*/) {}       // after FixedUpdate: physics step and its callbacks
  virtual void AfterUpdate() {}                 // after LateUpdate (audio clock, trails)
  virtual void Render() {}                      // last: draw the frame
  virtual void OnComponentRemoved(Component*) {}  // just before a component is deleted
};

struct EngineOptions {
  uint64_t seed = 0;  // 0: seeded from the clock
};

class Engine {
 public:
  explicit Engine(EngineOptions opts = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the last one constructed and not yet destroyed).
  static Engine* Current();
  static Engine& Get();

  // One frame of `realDelta` seconds of real time.
  void Step(double realDelta);

  // Wall time of the last Step's parts, kept while timeSteps is on (--stats).
  struct StepTimes {
    double total = 0, physics = 0, render = 0;  // seconds; physics = the fixed steps
  };
  bool timeSteps = false;
  const StepTimes& lastStepTimes() const { return stepTimes_; }

  TimeState& time() { return time_; }
  Random& random() { return *random_; }
  RoutineRunner& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  TimerManager& timers() { return *timers_; }
  SceneManager& scenes() { return *scenes_; }

  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemIndex_[std::type_index(typeid(T))] = raw;
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Application lifecycle. While paused, game logic, input delivery and game time stop; drawing goes on.
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return paused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Calls OnApplicationQuit on every live component (once).
  void NotifyQuit();
  int targetFrameRate = 60;

  // Scene-wide searches, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->IsDestroying() && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && !c->IsDestroying() && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // First active object with that name.
  GameObject* Find(const std::string& name) const;
  std::vector<GameObject*> RootObjects(int sceneIndex) const;
  size_t ObjectCount() const { return objects_.size(); }

  // Defers Awake/OnEnable of components added meanwhile until the outermost EndBatch (template
  // instantiation builds the whole tree first).
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Runs fn behind the catch-and-log boundary. Answers false when it threw.
  template <class F>
  static bool SafeCall(const char* what, const Component* c, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      ReportException(what, c, e.what());
    } catch (...) {
      ReportException(what, c, "unknown exception");
    }
    return false;
  }
  static void ReportException(const char* what, const Component* c, const char* message);

  // A component with nothing to do in Update for a while (a particle at rest) leaves the Update walk until
  // ResumeUpdate; resuming during the walk takes effect from the next one. Both are cheap and safe to call
  // any time; enabling the component again resumes it too.
  void PauseUpdate(Component* c);
  void ResumeUpdate(Component* c);

  // Internal, for GameObject/Component/SceneManager.
  GameObject* NewGameObject(const std::string& name, GameObject* parent);
  void RegisterComponent(Component* c);
  void ActivateComponent(Component* c);    // Awake (once) + OnEnable when active and enabled
  void DeactivateComponent(Component* c);  // OnDisable when OnEnable ran
  void RequestDestroy(Object* o);
  void DestroyNow(Object* o);
  void DestroyScene(int sceneIndex);  // every object of that scene, now
  int activeScene = 0;

 private:
  void RunFixedSteps();
  void RunStarts();
  void ForEachComponent(const char* what, int hook, void (Component::*fn)());
  void EndOfFrame();
  void DeleteGameObject(GameObject* go);
  void DeleteComponent(Component* c);
  void CompactComponents();

  Engine* previous_ = nullptr;
  TimeState time_;
  double fixedAccumulator_ = 0;
  StepTimes stepTimes_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  int batchDepth_ = 0;
  std::vector<Component*> pendingActivate_;
  // Components whose OnEnable ran and that have not started yet: only those, so that objects parked
  // inactive cost nothing per frame.
  struct PendingStart {
    uint64_t serial;
    Handle<Component> component;
  };
  std::vector<PendingStart> pendingStart_;
  std::vector<PendingStart> startReady_, startNext_;  // RunStarts' spare buffers
  uint64_t nextSerial_ = 0;
  // Per hook, the started components that may do something in it, in registration order (nulls
  // compacted at the end of the frame): what the per-frame walks visit, so components that never
  // started, or whose type keeps the base's empty hook, cost nothing there.
  enum FrameHook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHooks };
  std::vector<Component*> hookLists_[kFrameHooks];
  int walkingHooks_ = 0;  // inside ForEachComponent: removals leave a null instead
  void ListStarted(Component* c);
  void InsertListed(int hook, Component* c);
  std::vector<Handle<Component>> resumed_;  // waiting to join the Update walk again
  void ForgetStarted(Component* c);
  std::vector<Handle<Object>> pendingDestroy_;

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> objectOrder_;  // creation order, nulls compacted at the end of the frame
  std::vector<Component*> components_;    // creation order, nulls compacted at the end of the frame
  bool needCompact_ = false;

  std::unique_ptr<Random> random_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<TimerManager> timers_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;
};

}  // namespace engine
