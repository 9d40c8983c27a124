/*
 * Owns the world's objects and drives them frame by frame. Step polls the systems, runs pending
 * Starts, fixed steps, Starts again, then Update, routines, tweens, timers and LateUpdate, and
 * ends with deferred destruction and rendering. A component passes from ActivateComponent through
 * pendingStart_ and RunStarts into the hook lists, sorted by serial, that ForEachComponent walks.
 * Component hooks run through SafeCall, so one that throws is logged and the frame goes on.
 * Because hooks can delete or enable other objects, removals during a walk leave nulls, which
 * CompactComponents clears at the end of the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Timers.h"
#include "engine/core/Tween.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 17;
}  // namespace

Engine::Engine(EngineOptions opts)
    : random_(std::make_unique<Random>(opts.seed)),
      routines_(std::make_unique<RoutineRunner>()),
      tweens_(std::make_unique<TweenManager>()),
      timers_(std::make_unique<TimerManager>()),
      scenes_(std::make_unique<SceneManager>()) {
  // Engines can nest: the one that was current comes back when this one is destroyed.
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  Engine* saved = g_current;
  // Hooks run by the deletions below reach this engine through Get, whichever one was current
  // before.
  g_current = this;
  routines_->Clear();
  tweens_->KillAll();
  timers_->CancelAll();
  // Roots first; each takes its children along.
  for (GameObject* go : std::vector<GameObject*>(objectOrder_))
    if (go && objects_.count(go) && !go->transform().parent()) DeleteGameObject(go);
  while (!objects_.empty()) DeleteGameObject(objects_.begin()->first);
  // OnDisable and OnDestroy hooks may have started routines, tweens or timers since the first
  // clearing.
  routines_->Clear();
  tweens_->KillAll();
  timers_->CancelAll();
  systems_.clear();
  systemIndex_.clear();
  g_current = saved == this ? previous_ : saved;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
  if (!g_current) {
    Log::Error("[Engine] no engine is running");
    std::terminate();
  }
  return *g_current;
}

void Engine::ReportException(const char* what, const Component* c, const char* message) {
  std::string who = c ? c->TypeName() + " on '" + c->name() + "'" : std::string("engine");
  Log::Error(std::string("[Engine] ") + what + " of " + who + " threw: " + message);
}

GameObject* Engine::NewGameObject(const std::string& name, GameObject* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = name;
  raw->scene_ = activeScene;
  // The map owns the object; objectOrder_ and the returned pointer only refer to it.
  objects_[raw] = std::move(go);
  objectOrder_.push_back(raw);
  if (parent) raw->transform_.SetParent(&parent->transform_, false);
  return raw;
}

void Engine::RegisterComponent(Component* c) {
  components_.push_back(c);
  // Serials start at 1 and only grow, so sorting by serial is sorting by registration.
  c->serial_ = ++nextSerial_;
}

// Awake runs once the object is active, even if the component itself is disabled; OnEnable also
// needs enabled_.
void Engine::ActivateComponent(Component* c) {
  if (batchDepth_ > 0) {
    pendingActivate_.push_back(c);
    return;
  }
  if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  if (!c->awoken_) {
    // Set before the call, so a hook that leads back here does not run Awake twice.
    c->awoken_ = true;
    SafeCall("Awake", c, [&] { c->Awake(); });
  }
  // Awake may have requested destruction, disabled the component or switched its object off, so
  // the state is read again.
  if (c->destroyed_ || c->IsDestroying()) return;
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    ResumeUpdate(c);
    // Queued at each enabling until Start has run. A component disabled and enabled again before
    // that has two entries, and RunStarts skips the second because started_ is set by then.
    if (!c->started_) pendingStart_.push_back({c->serial_, Handle<Component>(c)});
    SafeCall("OnEnable", c, [&] { c->OnEnable(); });
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared first, so an OnDisable that switches off its own object does not cause a second
  // OnDisable.
  c->enabledCalled_ = false;
  SafeCall("OnDisable", c, [&] { c->OnDisable(); });
}

void Engine::EndBatch() {
  // Only the outermost call goes on, and batchDepth_ is 0 by then, so ActivateComponent acts
  // instead of queueing again. An unmatched call is ignored.
  if (batchDepth_ <= 0 || --batchDepth_ > 0) return;
  // Components may be deleted by an earlier Awake: check each is still registered.
  std::vector<Handle<Component>> list;
  for (Component* c : pendingActivate_) list.emplace_back(c);
  pendingActivate_.clear();
  for (auto& h : list)
    if (Component* c = h.Get()) ActivateComponent(c);
}

void Engine::RequestDestroy(Object* o) {
  if (!o || o->destroying_) return;
  // Raised at once, so searches pass the object over for the rest of the frame and a second
  // request adds nothing.
  o->destroying_ = true;
  pendingDestroy_.emplace_back(o);
}

void Engine::DestroyNow(Object* o) {
  if (!o) return;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (objects_.count(go)) DeleteGameObject(go);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    DeleteComponent(c);
  }
}

void Engine::DeleteComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (!go || c->destroyed_) return;
  c->destroying_ = true;
  DeactivateComponent(c);
  // A component that never awoke gets no OnDestroy.
  if (c->awoken_) SafeCall("OnDestroy", c, [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  routines_->StopAll(c);
  // Systems are told after the last hook but while the component still exists.
  for (auto& s : systems_) s->OnComponentRemoved(c);
  auto it = std::find(components_.begin(), components_.end(), c);
  // A null instead of an erase keeps indices valid for a walk over components_, such as the one in
  // SetApplicationPaused.
  if (it != components_.end()) *it = nullptr;
  ForgetStarted(c);
  needCompact_ = true;
  auto& own = go->components_;
  auto pos = std::find_if(own.begin(), own.end(), [c](auto& p) { return p.get() == c; });
  if (pos != own.end()) {
    // Moved out before deletion, so the object's list no longer holds the component while its
    // destructor runs.
    std::unique_ptr<Component> keep = std::move(*pos);
    own.erase(pos);
    keep.reset();
  }
}

// Works from the leaves up: children go first, then this object's components, which are all
// disabled front to back before being deleted back to front.
void Engine::DeleteGameObject(GameObject* go) {
  if (!objects_.count(go)) return;
  go->destroying_ = true;
  // Tells, after the children are gone, whether one of their hooks has already deleted this
  // object.
  Handle<GameObject> self(go);
  for (Transform* child : std::vector<Transform*>(go->transform_.children()))
    if (child->gameObject() && objects_.count(child->gameObject())) DeleteGameObject(child->gameObject());
  if (!self) return;
  // Disable first (as a deactivation would), then destroy.
  if (go->activeInHierarchy())
    for (auto& c : std::vector<Component*>([&] {
           std::vector<Component*> v;
           for (auto& p : go->components_) v.push_back(p.get());
           return v;
         }()))
      DeactivateComponent(c);
  while (!go->components_.empty()) DeleteComponent(go->components_.back().get());
  // Detached so that the parent's child list keeps no pointer to it.
  go->transform_.SetParent(nullptr, false);
  auto it = std::find(objectOrder_.begin(), objectOrder_.end(), go);
  if (it != objectOrder_.end()) *it = nullptr;
  needCompact_ = true;
  auto node = objects_.find(go);
  if (node != objects_.end()) {
    std::unique_ptr<GameObject> keep = std::move(node->second);
    objects_.erase(node);
    keep.reset();
  }
}

void Engine::DestroyScene(int sceneIndex) {
  // Only a root's scene_ is looked at, as its children go with it. Handles are used because hooks
  // of one root may delete another.
  std::vector<Handle<GameObject>> roots;
  for (GameObject* go : objectOrder_)
    if (go && !go->transform_.parent() && go->scene_ == sceneIndex) roots.emplace_back(go);
  for (auto& h : roots)
    if (GameObject* go = h.Get()) DeleteGameObject(go);
}

GameObject* Engine::Find(const std::string& name) const {
  for (GameObject* go : objectOrder_)
    if (go && !go->IsDestroying() && go->name() == name && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects(int sceneIndex) const {
  std::vector<GameObject*> out;
  for (GameObject* go : objectOrder_)
    if (go && !go->transform_.parent() && go->scene_ == sceneIndex) out.push_back(go);
  return out;
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Walked by index with the size read anew, since a hook may add components and so move the
  // array.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_) SafeCall("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
  }
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_) SafeCall("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
  }
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  for (auto& list : hookLists_) std::erase(list, nullptr);  // keeps them sorted for the insertions below
  // One pass in registration order over what was registered before it began. A component enabled by
  // a Start still joins the pass when it comes later in that order; one registered during the pass
  // waits for the next.
  const uint64_t cutoff = nextSerial_;
  // The standard heap keeps the largest element on top, so the comparison is reversed to pop the
  // lowest serial first.
  auto later = [](const PendingStart& a, const PendingStart& b) { return a.serial > b.serial; };
  // The three lists trade places and keep their buffers, so a warm frame allocates nothing here.
  std::vector<PendingStart> ready, next;
  ready.swap(startReady_);
  next.swap(startNext_);
  ready.clear();
  next.clear();
  ready.swap(pendingStart_);
  std::make_heap(ready.begin(), ready.end(), later);
  while (!ready.empty()) {
    std::pop_heap(ready.begin(), ready.end(), later);
    PendingStart p = std::move(ready.back());
    ready.pop_back();
    Component* c = p.component.Get();
    // An entry that no longer qualifies is dropped; a component disabled meanwhile is queued again
    // when it is next enabled.
    if (c && !c->destroyed_ && !c->started_ && !c->IsDestroying() && !c->gameObject_->IsDestroying() &&
        c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      ListStarted(c);
      SafeCall("Start", c, [&] { c->Start(); });
    }
    // With cutoff 10 and p.serial 5, a component 7 enabled by that Start joins this pass, while 3,
    // whose turn is over, and 11, registered during the pass, go to next.
    for (PendingStart& q : pendingStart_) {
      if (q.serial > p.serial && q.serial <= cutoff) {
        ready.push_back(std::move(q));
        std::push_heap(ready.begin(), ready.end(), later);
      } else {
        next.push_back(std::move(q));
      }
    }
    pendingStart_.clear();
  }
  // pendingStart_ is empty here; ready is empty too and holds the buffer that came from pendingStart_.
  pendingStart_.swap(next);
  startNext_.swap(ready);
  startReady_.swap(next);
}

void Engine::InsertListed(int hook, Component* c) {
  // For kUpdateHook, which is 1, the bit is 2, the same one Component::Update sets in idleHooks_.
  const uint8_t bit = uint8_t(1u << hook);
  if ((c->idleHooks_ & bit) || (c->listedHooks_ & bit)) return;
  auto& list = hookLists_[hook];
  // The list must hold no nulls here, because the search reads serial_ of the entries it probes.
  auto at = std::lower_bound(list.begin(), list.end(), c->serial_,
                             [](Component* s, uint64_t serial) { return s->serial_ < serial; });
  list.insert(at, c);
  c->listedHooks_ |= bit;
}

void Engine::ListStarted(Component* c) {
  for (int h = 0; h < kFrameHooks; ++h)
    if (h != kUpdateHook || !c->updatePaused_) InsertListed(h, c);
}

void Engine::PauseUpdate(Component* c) {
  if (!c || c->updatePaused_) return;
  c->updatePaused_ = true;
  const uint8_t bit = uint8_t(1u << kUpdateHook);
  if (!(c->listedHooks_ & bit)) return;
  c->listedHooks_ &= uint8_t(~bit);
  auto& list = hookLists_[kUpdateHook];
  auto it = std::find(list.begin(), list.end(), c);
  // Emptied instead of erased, because this may be called from inside the Update walk.
  if (it != list.end()) *it = nullptr;
  needCompact_ = true;
}

void Engine::ResumeUpdate(Component* c) {
  if (!c || !c->updatePaused_) return;
  c->updatePaused_ = false;
  // Only queued, because inserting here would shift the indices of a running walk; the next Update
  // walk merges it in. A component not yet started is left to ListStarted.
  if (c->started_ && !c->destroyed_) resumed_.emplace_back(c);
}

void Engine::ForgetStarted(Component* c) {
  for (int h = 0; h < kFrameHooks; ++h) {
    const uint8_t bit = uint8_t(1u << h);
    if (!(c->listedHooks_ & bit)) continue;
    c->listedHooks_ &= uint8_t(~bit);
    auto& list = hookLists_[h];
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) continue;
    if (walkingHooks_ > 0)
      *it = nullptr;
    else
      list.erase(it);
  }
}

void Engine::ForEachComponent(const char* what, int hook, void (Component::*fn)()) {
  // Only Start and the resumes merged here add to the lists, and neither happens inside these hooks:
  // indices stay put.
  auto& list = hookLists_[hook];
  if (hook == kUpdateHook && !resumed_.empty()) {
    std::erase(list, nullptr);  // keeps it sorted for the insertions
    for (auto& h : resumed_)
      if (Component* c = h.Get(); c && c->started_ && !c->destroyed_ && !c->updatePaused_) InsertListed(hook, c);
    resumed_.clear();
  }
  const uint8_t bit = uint8_t(1u << hook);
  const size_t n = list.size();
  ++walkingHooks_;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Disabled components keep their place in the list and are passed over here, so enabling them
    // again needs no insertion.
    if (!c || !c->started_ || c->destroyed_ || !c->enabled_ || !c->enabledCalled_) continue;
    // The hook may delete c. ForgetStarted then empties the slot, which is why list[i] is compared
    // before c is read again.
    SafeCall(what, c, [&] { (c->*fn)(); });
    // The base's empty hook ran: this component has nothing to do here, ever.
    if (list[i] == c && (c->idleHooks_ & bit)) {
      list[i] = nullptr;
      c->listedHooks_ &= uint8_t(~bit);
      needCompact_ = true;
    }
  }
  --walkingHooks_;
}

void Engine::RunFixedSteps() {
  const float fixed = time_.fixedDeltaTime;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the sum just short of it. With a step
  // of 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next frame.
  while (fixedAccumulator_ >= fixed - 1e-9 && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    ++steps;
    // Makes Time::deltaTime and Time::time answer with the fixed values for the hooks and systems
    // called in this step.
    time_.inFixedStep = true;
    for (auto& s : systems_) s->BeforeFixedUpdate(fixed);
    ForEachComponent("FixedUpdate", kFixedUpdateHook, &Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(fixed);
    time_.fixedTime += fixed;
    time_.inFixedStep = false;
  }
  // At the limit the remaining backlog is dropped, so a slow frame does not burden the following
  // ones. With a step of 0.02 and 0.5 accumulated, 17 of 25 due steps run and about 0.16 is
  // discarded.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::CompactComponents() {
  if (!needCompact_) return;
  std::erase(components_, nullptr);
  for (auto& list : hookLists_) std::erase(list, nullptr);
  std::erase(objectOrder_, nullptr);
  needCompact_ = false;
}

void Engine::EndOfFrame() {
  scenes_->ApplyPending();
  // Destruction requested during this work is handled in the same pass.
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<Object>> list;
    // Swapped out because hooks run by the deletions may request more, which the outer loop then
    // picks up. An object already deleted along with its parent yields null from its handle.
    list.swap(pendingDestroy_);
    for (auto& h : list)
      if (Object* o = h.Get()) DestroyNow(o);
  }
  CompactComponents();
}

void Engine::Step(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  Engine* saved = g_current;
  g_current = this;
  using Clock = std::chrono::steady_clock;
  const bool timed = timeSteps;
  const Clock::time_point t0 = timed ? Clock::now() : Clock::time_point();
  auto since = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  stepTimes_ = {};
  time_.unscaledDeltaTime = float(realDelta);
  // While paused the clocks, frameCount and the accumulator stand still, so there is nothing to
  // catch up on when resuming.
  if (paused_) {
    time_.deltaTime = 0;
    for (auto& s : systems_) s->Render();
    if (timed) stepTimes_.total = stepTimes_.render = since(t0, Clock::now());
    g_current = saved;
    return;
  }
  // The cap applies before the scale and only to game time: routines and tweens also receive the
  // uncapped real delta, and timers receive only that.
  float dt = std::min(float(realDelta), Time::kMaximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  time_.unscaledTime += realDelta;
  ++time_.frameCount;
  fixedAccumulator_ += dt;

  for (auto& s : systems_) s->PollInput();
  RunStarts();
  const Clock::time_point f0 = timed ? Clock::now() : Clock::time_point();
  RunFixedSteps();
  if (timed) stepTimes_.physics = since(f0, Clock::now());
  // Run again so that components enabled during the fixed steps get their Start before their first
  // Update.
  RunStarts();
  ForEachComponent("Update", kUpdateHook, &Component::Update);
  routines_->Tick(dt, float(realDelta));
  tweens_->Update(dt, float(realDelta));
  timers_->Update(realDelta);
  ForEachComponent("LateUpdate", kLateUpdateHook, &Component::LateUpdate);
  for (auto& s : systems_) s->AfterUpdate();
  EndOfFrame();
  const Clock::time_point r0 = timed ? Clock::now() : Clock::time_point();
  for (auto& s : systems_) s->Render();
  if (timed) {
    const Clock::time_point end = Clock::now();
    stepTimes_.render = since(r0, end);
    stepTimes_.total = since(t0, end);
  }
  g_current = saved;
}

// ---- Time ----
static TimeState& CurrentTime() {
  // Used when no engine is current: reads still work, and a time scale set then affects no engine.
  static TimeState fallback;
  Engine* e = Engine::Current();
  return e ? e->time() : fallback;
}
float Time::deltaTime() {
  auto& t = CurrentTime();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return CurrentTime().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return CurrentTime().fixedDeltaTime; }
double Time::time() {
  auto& t = CurrentTime();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return CurrentTime().unscaledTime; }
float Time::timeScale() { return CurrentTime().timeScale; }
// A negative scale becomes 0, which stops game time and fixed steps while Update still runs.
void Time::SetTimeScale(float s) { CurrentTime().timeScale = std::max(0.0f, s); }
long Time::frameCount() { return CurrentTime().frameCount; }

}  // namespace engine
