/*
 * These tests drive a real engine frame by frame and compare the exact order of component hooks
 * with an expected list. Tracing components append their tag and hook name to one shared list,
 * which a test clears just before the part it wants to check. Creating, activating and destroying
 * at once show up in the list immediately, while Start, the updates and deferred destruction need
 * a frame to be stepped. The later tests cover scene loading, pausing, time limits and the rule
 * that start and update order follows the order in which components were added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Points at the running test's list, so components can report without being handed the fixture. It
// is null between tests.
std::vector<std::string>* g_trace = nullptr;

// Reports each lifecycle hook as tag.Hook. The tag comes in through the constructor because Awake
// can run before AddComponent returns.
struct Tracer : Component {
  explicit Tracer(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  void Note(const std::string& hook) {
    if (g_trace) g_trace->push_back(tag + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class ObjectModel : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  // Runs before the fixture's members are destroyed, so hooks fired while the engine is torn down
  // find null and record nothing.
  void TearDown() override { g_trace = nullptr; }
  // The object is active when the component is added, so outside a batch Awake and OnEnable are
  // already in the trace on return.
  Tracer* MakeTracer(const std::string& tag, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(tag, parent);
    return go->AddComponent<Tracer>(tag);
  }
  void Frame() { engine.Step(1.0 / 60); }
  // Declared before the engine and so destroyed after it.
  std::vector<std::string> trace;
  Engine engine;
};

TEST_F(ObjectModel, HooksRunInFrameOrder) {
  MakeTracer("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  trace.clear();
  // 1/60 s: no fixed step yet (0.02 s); the second frame has one.
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  trace.clear();
  // Two frames add up to 0.0333 s, enough for one fixed step of 0.02 s with 0.0133 s left over.
  // Start is absent from this frame because it has already run.
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectDefersAwakeUntilActivated) {
  auto* go = GameObject::Create("off");
  // Must come before the component is added, or Awake would run at once.
  go->SetActive(false);
  go->AddComponent<Tracer>("off");
  Frame();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
  trace.clear();
  // Switching off again gives OnDisable alone; the component is kept and not destroyed.
  go->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"off.OnDisable"}));
}

TEST_F(ObjectModel, DeactivatingParentDisablesChildrenButKeepsTheirOwnFlag) {
  Tracer* parent = MakeTracer("p");
  Tracer* child = MakeTracer("c", parent->gameObject());
  // Turned off by its own flag before the trace is cleared, so the parent's switch finds it
  // already disabled and must not report it again.
  child->gameObject()->SetActive(false);
  trace.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.OnDisable"}));
  trace.clear();
  // Only the parent comes back: the child's own flag is still false, whatever its parent does.
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.OnEnable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
}

TEST_F(ObjectModel, DestroyIsDeferredAndHandlesReadNull) {
  Tracer* t = MakeTracer("d");
  Handle<Tracer> h(t);
  Handle<GameObject> go(t->gameObject());
  Frame();
  trace.clear();
  // Only marks the object: it still gets all of its hooks in the next frame, and OnDisable then
  // OnDestroy follow at the end of that frame.
  Destroy(t->gameObject());
  EXPECT_TRUE(h);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(h);
  EXPECT_FALSE(go);
  EXPECT_TRUE(go.Expired());
  EXPECT_EQ(trace, (std::vector<std::string>{"d.FixedUpdate", "d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
  // Going through a handle to a dead object throws instead of reaching freed memory.
  EXPECT_THROW(h->tag, DeadObjectError);
}

TEST_F(ObjectModel, DestroyTakesChildrenAlong) {
  Tracer* p = MakeTracer("p");
  Tracer* c = MakeTracer("c", p->gameObject());
  Handle<Tracer> hc(c);
  // Takes effect within the call, with no frame stepped, and the count below shows that neither
  // object is left.
  DestroyImmediate(p->gameObject());
  EXPECT_FALSE(hc);
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Counts before it throws, so the count tells how often the hook was called.
struct Thrower : Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(ObjectModel, ExceptionInHookIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  auto* th = GameObject::Create("x")->AddComponent<Thrower>();
  // Added after the thrower, so its updates show that the walk went on past the exception. The
  // thrower itself is not switched off and throws again in the second frame.
  Tracer* after = MakeTracer("after");
  Frame();
  Frame();
  EXPECT_EQ(th->updates, 2);
  EXPECT_TRUE(log.Contains("Update of Thrower on 'x' threw: boom", LogLevel::Error));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "after.Update"), 2);
  (void)after;
}

struct Iface {
  virtual ~Iface() = default;
  virtual int Value() = 0;
};
// Iface is unrelated to Component, so a lookup by Iface has to test the object's real type and
// convert to its second base.
struct Impl : Component, Iface {
  int Value() override { return 7; }
};

TEST_F(ObjectModel, LookupsByInterfaceAndAcrossTheHierarchy) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root);
  auto* leaf = GameObject::Create("leaf", mid);
  leaf->AddComponent<Impl>();
  ASSERT_NE(root->GetComponentInChildren<Iface>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Iface>()->Value(), 7);
  EXPECT_EQ(leaf->GetComponentInParent<Impl>(), leaf->GetComponent<Impl>());
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  // The leaf's own flag stays on, but it is now inactive through its parent. Lookups skip it
  // unless they are passed true.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Iface>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Iface>(true), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Impl>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Impl>(true), nullptr);
}

TEST_F(ObjectModel, BatchDefersAwakeUntilTheTreeIsBuilt) {
  // Records what Awake sees. Without the batch, AddComponent would wake it before the child exists
  // and sawChild would stay false.
  struct SeesChild : Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform().childCount() == 1; }
  };
  engine.BeginBatch();
  auto* root = GameObject::Create("root");
  auto* s = root->AddComponent<SeesChild>();
  GameObject::Create("child", root);
  EXPECT_FALSE(s->awoken());
  engine.EndBatch();
  EXPECT_TRUE(s->sawChild);
}

TEST_F(ObjectModel, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  int builds = 0;
  engine.scenes().Register(0, "Logo", [&] { MakeTracer("logo"); });
  engine.scenes().Register(1, "Game", [&] {
    ++builds;
    MakeTracer("game");
  });
  engine.scenes().LoadScene(0);
  Frame();
  // Made while scene 0 is active, just like its logo; only the mark on the next line lets it
  // outlive the change of scene.
  Tracer* keep = MakeTracer("keep");
  keep->gameObject()->DontDestroyOnLoad();
  Handle<GameObject> logo(engine.Find("logo"));
  ASSERT_TRUE(logo);
  engine.scenes().LoadScene(1);
  Frame();
  EXPECT_FALSE(logo);
  EXPECT_NE(engine.Find("keep"), nullptr);
  EXPECT_NE(engine.Find("game"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
  // The builder ran once for the one load, not again during the frame.
  EXPECT_EQ(builds, 1);
}

TEST_F(ObjectModel, AsyncSceneLoadCompletesOnALaterFrame) {
  engine.scenes().Register(1, "Game", [&] { MakeTracer("game"); });
  auto op = engine.scenes().LoadSceneAsync(1);
  // The first frame must leave the load unfinished, so a caller always has a frame in which to
  // show progress.
  Frame();
  EXPECT_FALSE(op->isDone);
  Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(engine.Find("game"), nullptr);
}

TEST_F(ObjectModel, PauseStopsGameTimeAndNotifiesComponents) {
  struct PauseSpy : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* spy = GameObject::Create("spy")->AddComponent<PauseSpy>();
  Frame();
  double t = Time::time();
  engine.SetApplicationPaused(true);
  // Two frames pass while paused, and game time must not move in either. The component still hears
  // of the pause once, not once a frame.
  Frame();
  Frame();
  EXPECT_DOUBLE_EQ(Time::time(), t);
  engine.SetApplicationPaused(false);
  Frame();
  EXPECT_GT(Time::time(), t);
  EXPECT_EQ(spy->seen, (std::vector<bool>{true, false}));
}

TEST_F(ObjectModel, LongFrameIsCappedAndTimeScaleApplies) {
  Frame();
  Time::SetTimeScale(0.5f);
  double before = Time::time();
  engine.Step(2.0);  // a stall: capped at a third of a second before scaling
  // The 2 s step is cut to a third of a second and then halved by the time scale, so game time
  // moves by about 0.167 s. The unscaled delta keeps the full 2 s.
  EXPECT_NEAR(Time::time() - before, Time::kMaximumDeltaTime * 0.5, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

// Start runs once, in the order components were added, for those enabled by the time their turn
// comes in a pass (two a frame): a component enabled by an earlier Start joins the pass when it was added
// later, waits for the next pass when it was added earlier, and one added during a Start waits too.
struct Starter : Tracer {
  using Tracer::Tracer;
  // Called after the component's own Start is recorded, so whatever it sets off comes later in the
  // trace.
  std::function<void()> onStart;
  void Start() override {
    Tracer::Start();
    if (onStart) onStart();
  }
};

TEST_F(ObjectModel, StartsRunOnceInAddOrderForWhatIsEnabledWhenItsTurnComes) {
  // Picks the trace entries that end in the given hook, in order. The size test comes first
  // because the subtraction would wrap around for a shorter entry.
  auto only = [this](const std::string& hook) {
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.size() > hook.size() && t.compare(t.size() - hook.size(), hook.size(), hook) == 0) out.push_back(t);
    return out;
  };
  // An inactive one is switched off before it gets its component, so even its Awake waits for
  // activation.
  auto make = [](const std::string& tag, bool active) {
    auto* go = GameObject::Create(tag);
    if (!active) go->SetActive(false);
    return go->AddComponent<Starter>(tag);
  };
  Starter* early = make("early", false);
  Starter* a = make("a", true);
  Starter* late = make("late", false);
  Starter* parked = make("parked", false);
  make("b", true);
  // The add order is early, a, late, parked, b. When a starts, late is still ahead of the walk and
  // early is behind it, so the first pass runs a, late, b and the second early, child.
  a->onStart = [&] {
    early->gameObject()->SetActive(true);
    late->gameObject()->SetActive(true);
    make("child", true);
  };
  (void)parked;
  Frame();  // two passes: before and after the fixed steps
  EXPECT_EQ(only(".Start"), (std::vector<std::string>{"a.Start", "late.Start", "b.Start", "early.Start", "child.Start"}))
      << "early was passed already and child was added during the first pass: both wait for the second";
  trace.clear();
  Frame();
  EXPECT_EQ(only(".Update"), (std::vector<std::string>{"early.Update", "a.Update", "late.Update", "b.Update", "child.Update"}))
      << "updates go in the order components were added, whenever they started";
  trace.clear();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(only(".Start").empty()) << "each starts once; the parked one never";

  // Enabled in reverse order within one frame: still started in the order they were added.
  Starter* x = make("x", false);
  Starter* y = make("y", false);
  y->gameObject()->SetActive(true);
  x->gameObject()->SetActive(true);
  // Switching x off and on again before its turn must neither start it twice nor move it behind y.
  x->gameObject()->SetActive(false);
  x->gameObject()->SetActive(true);
  trace.clear();
  Frame();
  EXPECT_EQ(only(".Start"), (std::vector<std::string>{"x.Start", "y.Start"}));

  // Disabled before its turn: no Start until it is enabled again.
  Starter* z = make("z", true);
  // It has been awake and enabled since it was made, but no frame has run yet, so its Start is
  // still due.
  z->SetEnabled(false);
  trace.clear();
  Frame();
  EXPECT_TRUE(only(".Start").empty());
  z->SetEnabled(true);
  Frame();
  EXPECT_EQ(only(".Start"), (std::vector<std::string>{"z.Start"}));
}

// Components keeping the base's empty per-frame hooks leave those walks; the others keep their calls, in
// the order they were added, whatever sits between them, across destroys and disables.
struct UpdatesOnly : Component {
  std::string tag;
  void Update() override { g_trace->push_back(tag + ".Update"); }
};
// The classes from here on differ in which hooks they override, and that decides which walks they
// take part in. The check has to consider inherited overrides, not just the direct base.
struct Quiet : Component {};  // overrides no per-frame hook
struct LateLeaf : Quiet {     // a type below one that overrides nothing
  void LateUpdate() override { g_trace->push_back("leaf.LateUpdate"); }
};
// Destroys its victim from inside the update walk, and only once, because the pointer is cleared
// afterwards.
struct Killer : Component {
  Component* victim = nullptr;
  void Update() override {
    if (victim) DestroyImmediate(victim);
    victim = nullptr;
  }
};

TEST_F(ObjectModel, PerFrameHooksSkipOnlyWhatHasNothingToDo) {
  MakeTracer("a");
  auto* quiet = GameObject::Create("quiet")->AddComponent<Quiet>();
  auto* u = GameObject::Create("u")->AddComponent<UpdatesOnly>();
  u->tag = "u";
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  auto* doomed = GameObject::Create("doomed")->AddComponent<UpdatesOnly>();
  doomed->tag = "doomed";
  GameObject::Create("leaf")->AddComponent<LateLeaf>();
  MakeTracer("b");
  const std::vector<std::string> frame = {"a.FixedUpdate", "b.FixedUpdate", "a.Update",       "u.Update",
                                          "doomed.Update", "b.Update",      "a.LateUpdate", "leaf.LateUpdate",
                                          "b.LateUpdate"};
  // Gets the Start hooks out of the way and leaves 0.0167 s towards the next fixed step. Each 0.02
  // s frame below then runs exactly one fixed step, well clear of rounding at the boundary.
  Frame();
  for (int i = 0; i < 3; ++i) {
    trace.clear();
    engine.Step(0.02);
    EXPECT_EQ(trace, frame) << "frame " << i;
  }
  // Destroyed while the walk it sits in is running, and one long out of every walk.
  killer->victim = doomed;
  DestroyImmediate(quiet);
  trace.clear();
  engine.Step(0.02);
  // doomed comes after the killer in the walk, so it must be dropped before its turn in the same
  // frame.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "doomed.Update"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "u.Update"), 1);
  // Disabled and enabled again: back in its place.
  u->SetEnabled(false);
  // A whole frame runs without u, so enabling it has to put it back between a and doomed's old
  // place, not at the end.
  engine.Step(0.02);
  u->SetEnabled(true);
  trace.clear();
  engine.Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update", "b.Update",
                                             "a.LateUpdate", "leaf.LateUpdate", "b.LateUpdate"}));
}

// A paused Update comes back in its own place, whether resumed by hand or by enabling the component.
TEST_F(ObjectModel, PausedUpdatesResumeInAddOrder) {
  std::vector<UpdatesOnly*> u;
  for (const char* tag : {"a", "b", "c"}) {
    u.push_back(GameObject::Create(tag)->AddComponent<UpdatesOnly>());
    u.back()->tag = tag;
  }
  Frame();
  // Steps one frame and returns only what that frame recorded.
  auto frame = [&] {
    trace.clear();
    Frame();
    return trace;
  };
  using V = std::vector<std::string>;
  engine.PauseUpdate(u[1]);
  // Paused in the reverse of add order, so the resumes below cannot get the order right just by
  // undoing the pauses.
  engine.PauseUpdate(u[0]);
  EXPECT_EQ(frame(), (V{"c.Update"}));
  // b has to go in ahead of c, which never left the walk.
  engine.ResumeUpdate(u[1]);
  EXPECT_EQ(frame(), (V{"b.Update", "c.Update"}));
  engine.ResumeUpdate(u[0]);
  engine.ResumeUpdate(u[0]);  // twice: still one call a frame
  EXPECT_EQ(frame(), (V{"a.Update", "b.Update", "c.Update"}));
  engine.PauseUpdate(u[2]);
  // Disabling and enabling also ends the pause, with no call to ResumeUpdate.
  u[2]->SetEnabled(false);
  u[2]->SetEnabled(true);
  EXPECT_EQ(frame(), (V{"a.Update", "b.Update", "c.Update"}));
  engine.PauseUpdate(u[1]);
  // Destroying a component while its update is paused must not bring it back or disturb its
  // neighbours.
  DestroyImmediate(u[1]->gameObject());
  EXPECT_EQ(frame(), (V{"a.Update", "c.Update"}));
}

}  // namespace
