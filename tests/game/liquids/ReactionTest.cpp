// Water meets magma: stones from the pools, one per particle per life, recycles that never take a reused
// particle; the spawner's records, bad ones included; the contacts nothing needs are not reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "engine/resources/Resources.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidReactions.h"
#include "game/liquids/LiquidSpawner.h"
#include "support/LevelWorld.h"

namespace {

using engine::GameObject;
using engine::Pool;
using game::MetaballParticle;
using game::MetaballParticleClassMagma;
using game::MetaballParticleClassWater;

// These paths also serve as pool keys: the same string goes to Pool::Spawn and Pool::FreeCount, so
// a spawn and its count must use the same constant.
const std::string kWater = "ObjectIngame/Liquid/WaterParticle";
const std::string kMagma = "ObjectIngame/Liquid/MagmaParticle";
const std::string kStone = "ObjectIngame/Liquid/StoneParticle";

// Several tests compare FreeCount with exact numbers, which holds only if no pooled particles are
// left over from an earlier test.
class Reactions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world.Start(&error)) << error;
  }
  void TearDown() override { world.Stop(); }

  // y is the floor's top face, not its centre: the box is 0.5 high and sits 0.25 lower, so Floor()
  // spans -0.5 to 0.
  GameObject* Floor(float y = 0) {
    GameObject* g = GameObject::Create("Floor");
    g->SetTag("Ground");
    g->transform().SetPosition({0, y - 0.25f, 0});
    g->AddComponent<engine::BoxCollider2D>()->SetSize({10, 0.5f});
    return g;
  }
  // Uses EXPECT because ASSERT needs a void function; a failed spawn is recorded and null comes
  // back.
  template <class T>
  T* Spawn(const std::string& path, engine::Vec2 at) {
    GameObject* go = Pool::Spawn(path, {at.x, at.y, 0});
    EXPECT_NE(go, nullptr) << path;
    T* t = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  // Stones taken from the warmed pool.
  int StonesOut() const { return game::liquid::kStonePoolSize - int(Pool::FreeCount(kStone)); }

  pttest::LevelWorld world;
};

TEST_F(Reactions, WaterFallingOnMagmaMakesOneStoneEachAndBothLeave) {
  Floor();
  auto* magma = Spawn<MetaballParticleClassMagma>(kMagma, {0, 0.06f});
  world.Frames(2);  // start-up: pools warmed, jitter applied
  // Start-up may have shifted the magma, so it is put back at x = 0, straight under the water that
  // falls next.
  magma->transform().SetPosition({0, 0.06f, 0});
  auto* water = Spawn<MetaballParticleClassWater>(kWater, {0, 0.5f});
  world.Frames(1);
  water->transform().SetPosition({0, 0.5f, 0});
  const size_t warm = Pool::FreeCount(kStone);
  EXPECT_EQ(warm, size_t(game::liquid::kStonePoolSize));

  // Stops at the first frame where both are dead. Running all 60 frames could pass the delayed
  // recycle, which clears Dead again, and the asserts below would then miss the reaction.
  for (int i = 0; i < 60 && !(water->Dead && magma->Dead); ++i) world.Frames(1);
  ASSERT_TRUE(water->Dead);
  ASSERT_TRUE(magma->Dead);
  EXPECT_EQ(StonesOut(), 2);  // the magma's cooling and the water's burning
  EXPECT_EQ(Pool::FreeCount(kStone), warm - 2);

  world.Seconds(0.4);
  EXPECT_TRUE(Pool::IsInPool(water->gameObject()));
  EXPECT_TRUE(Pool::IsInPool(magma->gameObject()));
  // Dead is already cleared while the particle waits in the pool, and the unchanged stone count
  // shows that the recycle itself makes no stone.
  EXPECT_FALSE(water->Dead);
  EXPECT_EQ(StonesOut(), 2);
}

TEST_F(Reactions, OneStonePerParticlePerLifeAndStaleRecyclesMissTheNextLife) {
  auto* water = Spawn<MetaballParticleClassWater>(kWater, {0, 3});
  world.Frames(1);
  // Read after a frame, when the stone pool has been filled; StonesOut would count an unfilled
  // pool as all its stones taken.
  const int before = StonesOut();
  // Burning and OnInstantiate share one stone per life, so these three calls in mixed order add
  // one stone, not two or three.
  water->OnBurn();
  water->OnInstantiate();
  water->OnBurn();
  EXPECT_EQ(StonesOut(), before + 1);

  // Recycled by something else and handed out again before the reaction's recycle is due.
  GameObject* go = water->gameObject();
  Pool::Recycle(go);
  Pool::Recycle(go);  // a second recycle of a pooled instance does nothing
  // Two entries for one instance would let two later spawns hand out the same object.
  EXPECT_EQ(Pool::FreeCount(kWater), 1u);
  GameObject* again = Pool::Spawn(kWater, {1, 3, 0});
  ASSERT_EQ(again, go);
  EXPECT_FALSE(water->Dead);
  // Long enough for the recycle the first burn scheduled to come due: the first test sees reacted
  // particles back in the pool within 0.4 s.
  world.Seconds(0.5);
  EXPECT_FALSE(Pool::IsInPool(go)) << "the old life's recycle took the reused particle";

  water->OnInstantiate();  // the new life makes its own stone
  EXPECT_EQ(StonesOut(), before + 2);
}

TEST_F(Reactions, DeadWaterStopsWhereItIsAndBurnsToNothing) {
  Floor();
  auto* magma = Spawn<MetaballParticleClassMagma>(kMagma, {0, 0.06f});
  world.Frames(2);
  magma->transform().SetPosition({0, 0.06f, 0});
  auto* water = Spawn<MetaballParticleClassWater>(kWater, {0, 0.4f});
  world.Frames(1);
  water->transform().SetPosition({0, 0.4f, 0});
  // The flag is set directly, not through a reaction, so a stone counted afterwards could only
  // come from this dead particle still reacting.
  water->Dead = true;  // reacted already, waiting for its recycle
  const int before = StonesOut();
  world.Seconds(1);
  EXPECT_EQ(StonesOut(), before);
  EXPECT_FALSE(magma->Dead);
  ASSERT_TRUE(water->rb2d);
  EXPECT_EQ(water->rb2d->bodyType(), engine::RigidbodyType2D::Static);
}

TEST_F(Reactions, EveryParticleOfATemplateSharesOnePoolOfStones) {
  std::vector<MetaballParticleClassWater*> many;
  // Twenty columns 0.2 apart and six rows one unit apart; i / 20 is an integer division, so
  // particle 25 stands at x = 1.0, y = 3.0.
  for (int i = 0; i < 120; ++i) many.push_back(Spawn<MetaballParticleClassWater>(kWater, {float(i % 20) * 0.2f, 2.0f + (i / 20)}));
  world.Frames(2);
  // Stones are warmed once for the template. Warming per particle would leave up to 120 times this
  // number.
  EXPECT_EQ(Pool::FreeCount(kStone), size_t(game::liquid::kStonePoolSize));
}

TEST_F(Reactions, ParticlesLeaveOnlyByFallingOutOrTheirOwnLifetime) {
  // There is no floor, so this one falls for the whole second and passes only while kFallOutY lies
  // deeper than that fall reaches.
  auto* kept = Spawn<MetaballParticleClassWater>(kWater, {0, 3});
  auto* fallen = Spawn<MetaballParticleClassWater>(kWater, {2, MetaballParticle::kFallOutY - 1});
  auto* aged = Spawn<MetaballParticleClassWater>(kWater, {4, 3});
  aged->lifetime = 0.5f;
  world.Seconds(1);
  EXPECT_FALSE(Pool::IsInPool(kept->gameObject()));  // liquids never expire by default
  EXPECT_TRUE(Pool::IsInPool(fallen->gameObject()));
  EXPECT_TRUE(Pool::IsInPool(aged->gameObject()));
}

// A particle at rest skips its per-frame check until its body moves: one whose floor goes, one moved by
// code and one recycled and spawned again below the level all still leave when they fall out.
TEST_F(Reactions, ParticlesThatRestedStillFallOut) {
  GameObject* floor = Floor();
  auto* dropped = Spawn<MetaballParticleClassWater>(kWater, {-2, 0.3f});
  auto* moved = Spawn<MetaballParticleClassWater>(kWater, {2, 0.3f});
  auto* reused = Spawn<MetaballParticleClassWater>(kWater, {0, 0.3f});
  world.Seconds(3);
  for (auto* p : {dropped, moved, reused}) {
    ASSERT_FALSE(Pool::IsInPool(p->gameObject()));
    // Without sleeping bodies the ordinary per-frame check would catch the falls below, and the
    // test would prove nothing about waking.
    ASSERT_TRUE(p->rb2d.Get() && p->rb2d.Get()->IsSleeping()) << "the particles came to rest";
  }
  moved->transform().SetPosition({2, MetaballParticle::kFallOutY - 1, 0});
  Pool::Recycle(reused->gameObject());
  GameObject* again = Pool::Spawn(kWater, {0, MetaballParticle::kFallOutY - 1, 0});
  ASSERT_EQ(again, reused->gameObject()) << "the pool hands the same particle out again";
  world.Frames(2);
  EXPECT_TRUE(Pool::IsInPool(moved->gameObject()));
  EXPECT_TRUE(Pool::IsInPool(again));
  // The control: its floor is still there, so the other two left because of their position and not
  // because everything was cleared.
  EXPECT_FALSE(Pool::IsInPool(dropped->gameObject()));
  engine::DestroyImmediate(floor);
  world.Seconds(3);
  EXPECT_TRUE(Pool::IsInPool(dropped->gameObject())) << "it fell when its floor went";
}

TEST_F(Reactions, MagmaSoundStartsAtMostOncePerFixedStep) {
  world.Frames(1);
  // The return value tells whether the sound started; the second call comes before another fixed
  // step and is refused.
  EXPECT_TRUE(game::liquid::PlayMagmaCollision());
  EXPECT_FALSE(game::liquid::PlayMagmaCollision());
  world.Frames(2);
  EXPECT_TRUE(game::liquid::PlayMagmaCollision());
}

// ---- the spawner ----

struct SpawnCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* record;  // keys after the base ones
  int count;
  float radius;
  float speed;
  bool logs;
};

// Reactions already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SpawnerRecords : public Reactions, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnerRecords, BuildAndLogBadValues) {
  const SpawnCase& c = GetParam();
  GameObject* go = GameObject::Create("Spawner");
  go->transform().SetPosition({0, 2, 0});
  auto* sp = go->AddComponent<game::LiquidSpawner>();
  // Template and area must be set before LoadData, which emits the drops itself: emitted() is
  // checked before any frame runs.
  sp->particle = kWater;
  sp->area = {1, 1};
  engine::LogCapture log;
  sp->LoadData(nlohmann::ordered_json::parse(std::string("{\"pos\": {\"x\": \"0\", \"y\": \"2\", \"z\": \"0\"}") + c.record + "}"));
  EXPECT_EQ(sp->count, c.count);
  EXPECT_EQ(sp->emitted(), c.count);
  EXPECT_FLOAT_EQ(sp->size, c.radius);
  EXPECT_FLOAT_EQ(sp->speed, c.speed);
  EXPECT_EQ(log.Contains("[Liquid]", engine::LogLevel::Warning), c.logs);
  world.Frames(1);  // and the level goes on
  int active = 0;
  for (MetaballParticle* p : MetaballParticle::Active()) active += p->kind == game::LiquidKind::Water;
  EXPECT_EQ(active, c.count);
}

// A missing siz gives 0.06 silently, while a zero, negative, infinite or non-numeric one gives
// 0.05 with a warning. Counts are cut to whole numbers from 0 to 1000: 3.7 becomes 3, -4 and nan
// become 0, 1e9 becomes 1000. The nan and inf values are strings because JSON has no such numbers.
INSTANTIATE_TEST_SUITE_P(
    Liquid, SpawnerRecords,
    ::testing::Values(SpawnCase{"Plain", R"(, "siz": "0.07", "npc": "12", "spm": "1.5")", 12, 0.07f, 1.5f, false},
                      SpawnCase{"NoDrops", R"(, "siz": "0.07", "npc": "0")", 0, 0.07f, 0, false},
                      SpawnCase{"NegativeCount", R"(, "npc": "-4")", 0, 0.06f, 0, true},
                      SpawnCase{"FractionalCount", R"(, "npc": "3.7")", 3, 0.06f, 0, true},
                      SpawnCase{"HugeCount", R"(, "npc": "1e9")", 1000, 0.06f, 0, true},
                      SpawnCase{"NanCount", R"(, "npc": "nan")", 0, 0.06f, 0, true},
                      SpawnCase{"ZeroSize", R"(, "siz": "0", "npc": "2")", 2, 0.05f, 0, true},
                      SpawnCase{"NegativeSize", R"(, "siz": "-1", "npc": "2")", 2, 0.05f, 0, true},
                      SpawnCase{"InfiniteSize", R"(, "siz": "inf", "npc": "2")", 2, 0.05f, 0, true},
                      SpawnCase{"SizeRecord", R"(, "siz": {"x": "1", "y": "1"}, "npc": "2")", 2, 0.05f, 0, true},
                      SpawnCase{"NanSpeed", R"(, "npc": "2", "spm": "nan")", 2, 0.06f, 0, true}),
    [](const ::testing::TestParamInfo<SpawnCase>& i) { return std::string(i.param.name); });

TEST_F(Reactions, SpawnedDropsFillRowsAndRestingWaterReportsNoContactsAmongItself) {
  Floor();
  GameObject* go = GameObject::Create("Spawner");
  go->transform().SetPosition({0, 0.6f, 0});
  auto* sp = go->AddComponent<game::LiquidSpawner>();
  sp->particle = kWater;
  sp->area = {0.6f, 1};
  sp->LoadData(nlohmann::ordered_json::parse(R"({"pos": {"x": "0", "y": "0.6", "z": "0"}, "siz": "0.06", "npc": "40"})"));
  ASSERT_EQ(sp->emitted(), 40);
  EXPECT_FALSE(engine::Physics2D::ContactReported("Water", "Water"));
  world.Seconds(3);
  // Only the bottom row (and the odd one at a wall) touches the floor: no water-water pair is tracked.
  auto* physics = engine::PhysicsSystem::Current();
  ASSERT_NE(physics, nullptr);
  // A settled heap of 40 drops has far more than 12 touching pairs, so this bound breaks once
  // water-water contacts are tracked again.
  EXPECT_LE(physics->trackedPairCount(), 12u);
  float lowest = 1e9f;
  for (MetaballParticle* p : MetaballParticle::Active()) lowest = std::min(lowest, p->transform().position().y);
  EXPECT_GT(lowest, 0.0f);  // resting on the floor, not through it
}

TEST_F(Reactions, EveryLiquidTemplateBuildsCleanly) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(PT_SOURCE_DIR) / "assets";
  std::vector<std::string> paths;
  for (const fs::path& dir : {root / "ObjectIngame", root / "ObjectIngame/Liquid"})
    for (const auto& e : fs::directory_iterator(dir)) {
      // Turns a file such as assets/ObjectIngame/Liquid/WaterDrop.json into
      // ObjectIngame/Liquid/WaterDrop, the form Instantiate takes, with forward slashes on each
      // platform.
      const std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
      // In the Liquid folder each .json file counts; in ObjectIngame only names that begin with
      // "Liquid", which is what rfind at position 0 tests.
      if (e.path().extension() == ".json" && (dir.filename() == "Liquid" || e.path().filename().string().rfind("Liquid", 0) == 0))
        paths.push_back(rel);
    }
  // Keeps the test from passing on an empty or wrongly filtered listing.
  EXPECT_GE(paths.size(), 20u);
  for (const std::string& p : paths) {
    // A new capture for each template, so a warning is reported against the one that caused it.
    engine::LogCapture log;
    GameObject* go = engine::Resources::Instantiate(p);
    EXPECT_NE(go, nullptr) << p;
    for (const auto& line : log.Lines()) EXPECT_LT(int(line.level), int(engine::LogLevel::Warning)) << p << ": " << line.text;
  }
  world.Frames(2);
}

}  // namespace

namespace {

// A particle back from the pool is nudged off the spawner's grid like a new one: a perfect grid of circles
// stands like a wall, and a level played a second time would not pour.
TEST_F(Reactions, ParticlesBackFromThePoolLeaveTheGridLikeNewOnes) {
  Floor();
  // One play of the level: pour 20 drops, count those still on the grid, then return them all to
  // the pool for the next call.
  auto pour = [&] {
    GameObject* go = GameObject::Create("Spawner");
    go->transform().SetPosition({0, 1, 0});
    auto* sp = go->AddComponent<game::LiquidSpawner>();
    sp->particle = kWater;
    sp->area = {0.6f, 0.6f};
    sp->LoadData(nlohmann::ordered_json::parse(R"({"pos": {"x": "0", "y": "1", "z": "0"}, "siz": "0.06", "npc": "20"})"));
    world.Frames(1);
    int onGrid = 0;
    std::vector<GameObject*> made;
    for (MetaballParticle* p : MetaballParticle::Active()) {
      made.push_back(p->gameObject());
      // Columns start at -0.24 and lie 0.12 apart; half also catches rows shifted by half a
      // column. x = -0.12 gives col 1 and x = -0.18 gives half 1, both on the grid; x = -0.115
      // gives about 1.042 and 2.083, so it is off.
      const float col = (p->transform().position().x + 0.24f) / 0.12f, half = col * 2;
      if (std::abs(col - std::round(col)) < 1e-4f || std::abs(half - std::round(half)) < 1e-4f) ++onGrid;
    }
    // Recycled after the loop, so the active list does not change while it is being walked.
    for (GameObject* g : made) Pool::Recycle(g);
    engine::Destroy(go);
    // Lets the deferred Destroy take effect, so the next pour starts without the old spawner.
    world.Frames(1);
    return std::pair<size_t, int>{made.size(), onGrid};
  };
  const auto fresh = pour();
  ASSERT_EQ(fresh.first, 20u);
  // Two are tolerated because a nudged particle can still land within the tolerance of a column.
  EXPECT_LE(fresh.second, 2) << "new particles leave the grid";
  ASSERT_EQ(Pool::FreeCount(kWater), 20u);
  const auto reused = pour();
  ASSERT_EQ(reused.first, 20u);
  // Had the second pour created new particles, recycling them would have left 40 in the pool.
  EXPECT_EQ(Pool::FreeCount(kWater), 20u) << "the second pour took the pooled particles";
  EXPECT_LE(reused.second, 2) << "pooled particles leave the grid too";
}

}  // namespace
