/*
 * Exercises the object pool against a live engine: instances built from one JSON template are
 * spawned, recycled, and then checked through the free count, object handles and component state.
 * A fresh engine and assets folder are built for each test, and the counts the tests expect rely
 * on the pool starting empty. Where an object may be destroyed, a handle is taken beforehand and
 * read after an engine step, because the raw pointer may dangle by then.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/resources/Pool.h"

using namespace engine;

namespace {

struct EnableCounter : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

// Members are built in declaration order, so the assets folder exists before the engine starts and
// outlives it; SetUp then adds the template before a test spawns it.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("Fx/Spark", R"({"name": "Spark", "components": [{"type": "TestMarker"}]})");
  }
  restest::TempAssets assets;
  Engine engine;
};

TEST_F(PoolTest, RecycledInstanceIsReusedAndWokenAgain) {
  GameObject* a = Pool::Spawn("Fx/Spark", Vec3{1, 2, 0});
  ASSERT_NE(a, nullptr);
  auto* counter = a->AddComponent<EnableCounter>();
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
  Pool::Recycle(a);
  EXPECT_TRUE(Pool::IsInPool(a));
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 1u);

  GameObject* b = Pool::Spawn("Fx/Spark", Vec3{3, 4, 0});
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(b->transform().position(), (Vec3{3, 4, 0}));
  // One enable came from adding the counter to an active object, the second from the respawn
  // switching the same object back on.
  EXPECT_EQ(counter->enables, 2);
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 0u);
}

TEST_F(PoolTest, RecycleKillsPendingTweensAndIgnoresASecondRecycle) {
  GameObject* a = Pool::Spawn("Fx/Spark");
  bool fired = false;
  Tweens::To([] { return 0.0f; }, [&](float) { fired = true; }, 1.0f, 1.0f).SetTarget(a);
  Pool::Recycle(a);
  Pool::Recycle(a);
  // A second entry would make this 2, and two later spawns could then hand out the same object.
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 1u);
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
  EXPECT_FALSE(fired);
}

TEST_F(PoolTest, WaitingInstancesSurviveSceneLoadsInstancesInUseDoNot) {
  engine.scenes().Register(0, "A", [] {});
  engine.scenes().Register(1, "B", [] {});
  GameObject* waiting = Pool::Spawn("Fx/Spark");
  GameObject* inUse = Pool::Spawn("Fx/Spark");
  Pool::Recycle(waiting);
  Handle<GameObject> w(waiting), u(inUse);
  engine.scenes().LoadScene(1);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(w);
  EXPECT_FALSE(u);
}

TEST_F(PoolTest, MissingTemplateAndForeignObjects) {
  EXPECT_EQ(Pool::Spawn("Fx/Nothing"), nullptr);
  GameObject* plain = GameObject::Create("plain");
  Handle<GameObject> h(plain);
  Pool::Recycle(plain);  // not from the pool: destroyed instead
  engine.Step(1.0 / 60);
  EXPECT_FALSE(h);
}

TEST_F(PoolTest, RecycleUnderReturnsTheOuterInstancesInUseAndLeavesTheRest) {
  GameObject* root = GameObject::Create("level");
  GameObject* plain = GameObject::Create("wall", root);
  GameObject* outer = Pool::Spawn("Fx/Spark", Vec3{}, {}, plain);
  GameObject* inner = Pool::Spawn("Fx/Spark", Vec3{}, {}, outer);  // rides on the outer one
  GameObject* waiting = Pool::Spawn("Fx/Spark", Vec3{}, {}, root);
  Pool::Recycle(waiting);
  ASSERT_EQ(Pool::FreeCount("Fx/Spark"), 1u);

  Pool::RecycleUnder(root);
  EXPECT_TRUE(Pool::IsInPool(outer));
  EXPECT_FALSE(Pool::IsInPool(inner)) << "a nested instance goes back inside its outer one";
  EXPECT_EQ(inner->transform().parent(), &outer->transform());
  // One was waiting already and only the outer instance joins it, so 1 + 1 = 2; counting the inner
  // one would give 3.
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 2u);
  Pool::RecycleUnder(root);  // nothing left in use: no change
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 2u);

  Handle<GameObject> p(plain), o(outer);
  Destroy(root);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(p);
  EXPECT_TRUE(o) << "the level's end no longer takes its pooled pieces with it";
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), 2u);
}

TEST_F(PoolTest, AtMostTheCapWaitsAndTheRestAreDestroyed) {
  std::vector<GameObject*> out;
  // All are spawned before the first recycle, since recycling in between would let Spawn reuse one
  // object and the cap would never be reached.
  for (size_t i = 0; i < Pool::kMaxWaiting + 3; ++i) out.push_back(Pool::Spawn("Fx/Spark"));
  std::vector<Handle<GameObject>> handles(out.begin(), out.end());
  for (GameObject* go : out) Pool::Recycle(go);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Pool::FreeCount("Fx/Spark"), Pool::kMaxWaiting);
  size_t alive = 0;
  for (auto& h : handles) alive += h ? 1 : 0;
  EXPECT_EQ(alive, Pool::kMaxWaiting) << "the ones past the cap are destroyed, not kept out of sight";
  const Pool::Waiting w = Pool::WaitingTotals();
  EXPECT_EQ(w.objects, Pool::kMaxWaiting);
  EXPECT_GE(w.components, 2 * Pool::kMaxWaiting) << "each holds its marker and the pool's mark";
}

}  // namespace
