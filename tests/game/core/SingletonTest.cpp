/*
 * Checks how the game's singleton bases find, create, keep and drop their single instance. Small
 * services derive from each base, and two of them tally their hooks in static counters, so a test
 * can tell whether a rejected duplicate ever ran. Most tests ask for Instance(), step frames so
 * that pending starts and removals happen, then compare pointers, live counts and captured log
 * lines. A log capture has to exist before the call it watches. The last test stands outside the
 * fixture because it needs no engine to be running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "CoreFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonBind.h"
#include "game/core/SingletonBindAlive.h"
#include "game/core/SingletonFree.h"
#include "game/core/SingletonFreeAlive.h"
#include "game/core/SingletonResourcesAlive.h"

namespace game_test {

// Counts the hooks that a rejected duplicate must never reach.
struct Counters {
  int onAwake = 0, onEnable = 0, start = 0, update = 0;
};

// Sits between a service and its singleton base and overrides the hooks with counting ones. Each
// service passes itself to its base, so every Counted instantiation is a different class.
template <class Base>
struct Counted : Base {
  // Static, so the counts can be read without an instance and outlast a destroyed one. FreeService
  // and AliveService each have their own set, since their Counted bases differ.
  static inline Counters counters;
  void OnAwake() override { ++counters.onAwake; }
  void OnEnable() override { ++counters.onEnable; }
  void Start() override { ++counters.start; }
  void Update() override { ++counters.update; }
};

struct FreeService : Counted<game::SingletonFree<FreeService>> {};
struct AliveService : Counted<game::SingletonFreeAlive<AliveService>> {};
struct BoundService : game::SingletonBind<BoundService> {};
struct BoundAliveService : game::SingletonBindAlive<BoundAliveService> {};
struct ResService : game::SingletonResourcesAlive<ResService> {
  // Starts at 0, so the 7 expected later can only have come from the template.
  int value = 0;
};
// Has no template in the test's assets folder, so asking for it must fail.
struct MissingResService : game::SingletonResourcesAlive<MissingResService> {};

// Ties the type name and the "value" key used in the template's JSON to this class and its member.
PT_REGISTER_COMPONENT(ResService, [](auto& f) { f.Field("value", &ResService::value); });

struct Config : game::Singleton<Config> {
  // Belongs to the object, not the class: a count of 1 after a reset shows that a new object was
  // initialized, not the old one again.
  int initializeCalls = 0;
  void Initialize() override { ++initializeCalls; }
};

class Singletons : public CoreFixture {
 protected:
  // The counters are static and would otherwise carry over from one test to the next in the same
  // process.
  Singletons() {
    FreeService::counters = {};
    AliveService::counters = {};
  }
  template <class T>
  size_t CountLive() {
    return engine.FindObjectsOfType<T>(true).size();
  }
};

TEST_F(Singletons, PlainSingletonInitializesOnceUntilReset) {
  Config& a = Config::Instance();
  Config& b = Config::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.initializeCalls, 1);
  EXPECT_TRUE(a.IsInitialized());
  // Drops the instance, so a and b must not be used from here on.
  game::SingletonRegistry::ResetAll();
  EXPECT_FALSE(Config::HasInstance());
  EXPECT_EQ(Config::Instance().initializeCalls, 1);
}

TEST_F(Singletons, FreeCreatesOneEmptyInstanceWhenAbsent) {
  engine::LogCapture capture;
  FreeService* a = FreeService::Instance();
  FreeService* b = FreeService::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->gameObject()->name(), "FreeService");
  EXPECT_EQ(capture.Count("[Singleton] Class FreeService not found! Create empty instance"), 1u);
  // Debug output: creating these services on first use is how they normally come to be.
  EXPECT_TRUE(capture.Contains("not found", engine::LogLevel::Debug));
  EXPECT_EQ(CountLive<FreeService>(), 1u);
  // No frame has been stepped, so OnAwake already ran inside Instance().
  EXPECT_EQ(FreeService::counters.onAwake, 1);
}

TEST_F(Singletons, SearchFindsAnInactiveComponentWhichThenRegistersItself) {
  auto* go = engine::GameObject::Create("holder");
  // Deactivated before the component is added, otherwise OnAwake would run at once and the count
  // of 0 below would fail.
  go->SetActive(false);
  auto* placed = go->AddComponent<FreeService>();
  engine::LogCapture capture;
  EXPECT_EQ(FreeService::Instance(), placed);
  EXPECT_EQ(capture.Count("not found"), 0u);
  EXPECT_EQ(FreeService::counters.onAwake, 0);
  go->SetActive(true);  // its registration sees itself as the instance
  EXPECT_EQ(FreeService::counters.onAwake, 1);
  EXPECT_EQ(FreeService::Instance(), placed);
  EXPECT_EQ(capture.Count("initialized multiple times"), 0u);
}

TEST_F(Singletons, BindAnswersNothingWhenAbsentAndFindsThePlacedOne) {
  engine::LogCapture capture;
  EXPECT_EQ(BoundService::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains("[Singleton] Class BoundService must be added to scene before run!",
                               engine::LogLevel::Error));
  // The failed request must not leave an object behind, unlike FreeService, which creates one.
  EXPECT_EQ(engine.ObjectCount(), 0u);
  auto* placed = engine::GameObject::Create("b")->AddComponent<BoundService>();
  // The earlier empty answer is not remembered: a component placed later is found.
  EXPECT_EQ(BoundService::Instance(), placed);
}

TEST_F(Singletons, DuplicateIsRemovedBeforeAnyOfItsHooksRun) {
  FreeService* first = FreeService::Instance();
  // Lets the first instance get through its Start, so that after the counters are cleared only its
  // Update is still due.
  Frames(1);
  FreeService::counters = {};
  engine::LogCapture capture;
  auto* dupObject = engine::GameObject::Create("dup");
  auto* dup = dupObject->AddComponent<FreeService>();
  // A handle turns false once its object is destroyed, while the raw pointer would dangle after
  // the frames below.
  engine::Handle<engine::GameObject> dupHandle(dupObject);
  // The warning is there before any frame runs, so the duplicate is rejected while it is being
  // added. This message carries the namespace, unlike the "not found" one.
  EXPECT_TRUE(capture.Contains("[MonoSingleton] Class game_test::FreeService is initialized multiple times",
                               engine::LogLevel::Warning));
  EXPECT_NE(dup, first);
  EXPECT_EQ(FreeService::Instance(), first);
  Frames(2);
  EXPECT_FALSE(dupHandle);
  EXPECT_EQ(CountLive<FreeService>(), 1u);
  // Only the registered one ran its hooks (Update twice); the duplicate ran none.
  EXPECT_EQ(FreeService::counters.onAwake, 0);
  EXPECT_EQ(FreeService::counters.onEnable, 0);
  EXPECT_EQ(FreeService::counters.start, 0);
  // Two frames give the first instance two updates; a duplicate that was still running would push
  // the count higher.
  EXPECT_EQ(FreeService::counters.update, 2);
}

TEST_F(Singletons, DuplicateOnTheInstanceObjectRemovesOnlyTheComponent) {
  FreeService* first = FreeService::Instance();
  // Watches the object itself: rejecting a duplicate must not destroy the holder when the holder
  // also carries the real instance.
  engine::Handle<engine::GameObject> holder(first->gameObject());
  first->gameObject()->AddComponent<FreeService>();
  Frames(1);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->GetComponents<FreeService>().size(), 1u);
  EXPECT_EQ(FreeService::Instance(), first);
}

TEST_F(Singletons, InstanceIsForgottenWhenDestroyed) {
  FreeService* first = FreeService::Instance();
  engine::Destroy(first->gameObject());
  EXPECT_FALSE(FreeService::HasInstance());  // being destroyed already counts as gone
  Frames(1);
  // Started only now, so the "not found" line must come from the second creation and not from the
  // first.
  engine::LogCapture capture;
  FreeService* second = FreeService::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(capture.Contains("not found"));
  EXPECT_EQ(CountLive<FreeService>(), 1u);
}

// Every scene carries a copy of both services: the kept-alive one survives and the newcomer goes; the
// scene-bound one is replaced by the new scene's copy.
TEST_F(Singletons, SecondSceneLoadKeepsTheAliveServiceAndRemovesItsNewcomer) {
  // Both scenes are built from the same function, so the second load brings another copy of each
  // service.
  auto build = [] {
    engine::GameObject::Create("alive")->AddComponent<AliveService>();
    engine::GameObject::Create("scoped")->AddComponent<FreeService>();
    engine::GameObject::Create("bound")->AddComponent<BoundAliveService>();
  };
  engine.scenes().Register(0, "A", build);
  engine.scenes().Register(1, "B", build);
  engine.scenes().LoadScene(0);
  Frames(1);
  AliveService* alive = AliveService::Instance();
  BoundAliveService* bound = BoundAliveService::Instance();
  FreeService* scoped = FreeService::Instance();
  engine::Handle<FreeService> scopedHandle(scoped);
  ASSERT_NE(alive, nullptr);
  ASSERT_NE(bound, nullptr);
  // An index of -1 means the object belongs to no scene, which is why loading the next one leaves
  // it in place.
  EXPECT_EQ(alive->gameObject()->sceneIndex(), -1);
  EXPECT_EQ(AliveService::counters.onAwake, 1);

  engine::LogCapture capture;
  engine.scenes().LoadScene(1);
  Frames(2);
  EXPECT_EQ(AliveService::Instance(), alive);
  EXPECT_EQ(BoundAliveService::Instance(), bound);
  EXPECT_EQ(CountLive<AliveService>(), 1u);
  EXPECT_EQ(CountLive<BoundAliveService>(), 1u);
  EXPECT_EQ(AliveService::counters.onAwake, 1);
  // One warning each for the newcomers of AliveService and BoundAliveService. The new FreeService
  // adds none, since the old one went with its scene.
  EXPECT_EQ(capture.Count("initialized multiple times"), 2u);
  EXPECT_FALSE(scopedHandle);
  FreeService* next = FreeService::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->sceneIndex(), 1);
  // The scene's own copy was found, so no empty instance had to be created.
  EXPECT_EQ(capture.Count("not found"), 0u);
}

TEST_F(Singletons, ResourcesBuildsFromItsTemplateOrReportsThePath) {
  namespace fs = std::filesystem;
  const std::string savedRoot = engine::Assets::Root();
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("pt_gamecore_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "Prefabs/ResService");
  // The path follows the pattern Prefabs/Name/Name.json, with the class name used twice. The
  // stream closes at the end of the statement, so the file is complete before it is loaded.
  std::ofstream(root / "Prefabs/ResService/ResService.json")
      << R"({"name": "ResService", "components": [{"type": "ResService", "value": 7}]})";
  engine::Assets::SetRoot(root.string());

  engine::LogCapture capture;
  EXPECT_EQ(MissingResService::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains("[MissingResService] Wrong resources path: Prefabs/MissingResService/MissingResService!",
                               engine::LogLevel::Error));

  ResService* res = ResService::Instance();
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->value, 7);
  EXPECT_EQ(ResService::Instance(), res);
  EXPECT_EQ(res->gameObject()->sceneIndex(), -1);  // kept alive

  // The root is shared by the whole process, so it is put back for the tests that follow.
  engine::Assets::SetRoot(savedRoot);
  fs::remove_all(root);
}

// Uses TEST and not the fixture, whose engine member would be running.
TEST(SingletonsWithoutEngine, ComponentSingletonsAnswerNothing) {
  // Everything below depends on this: with an engine still alive, FreeService would create itself
  // instead of answering null.
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  engine::LogCapture capture;
  EXPECT_EQ(FreeService::Instance(), nullptr);
  EXPECT_EQ(BoundService::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains("no engine running"));
}

}  // namespace game_test
