// Sensors, drops and gas: who each one reaches, the stone's blow, the gas drift and the gas group record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/level/ICollision.h"
#include "game/level/IFreeze.h"
#include "game/level/IHit.h"
#include "game/level/IPoison.h"
#include "game/liquids/LiquidObjects.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidReactions.h"
#include "support/LevelWorld.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// A target that counts what reaches it.
struct Probe : engine::Component, game::IHit, game::ICollision, game::IPoison, game::IFreeze {
  // Every probe implements all four interfaces, so a count of zero in the tests below comes from
  // the tag or the speed of contact, not from a target that could not receive the call.
  int hits = 0, collisions = 0, poisons = 0, freezes = 0;
  void OnHit() override { ++hits; }
  void OnCollision() override { ++collisions; }
  void OnPoison() override { ++poisons; }
  void OnFreeze() override { ++freezes; }
};

class LiquidObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here skips the test body, but gtest still runs TearDown, so Stop is also
    // reached after a Start that failed.
    ASSERT_TRUE(world.Start(&error)) << error;
  }
  void TearDown() override { world.Stop(); }

  // A resting box body with a probe, its top at y = 0.5.
  Probe* Target(const std::string& tag, Vec2 at = {0, 0}) {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform().SetPosition({at.x, at.y, 0});
    // Static, so a stone's blow or its weight cannot shift the target and the contact heights
    // worked out from its top stay true.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return go->AddComponent<Probe>();
  }
  // Returns the body so that a test can give the stone a starting speed; left alone, it starts
  // from rest and falls.
  engine::Rigidbody2D* Stone(Vec2 at) {
    GameObject* go = GameObject::Create("Stone");
    go->SetTag("Stone");
    go->transform().SetPosition({at.x, at.y, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.15f);
    go->AddComponent<game::ObjectStone>();
    return rb;
  }
  // A trigger of kind T on a resting body at `at`.
  template <class T>
  T* Sensor(Vec2 at, const std::string& tag) {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);  // a floating particle
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.2f);
    // As a trigger it can overlap the target without being pushed out of it.
    c->SetIsTrigger(true);
    return go->AddComponent<T>();
  }

  pttest::LevelWorld world;
};

TEST_F(LiquidObjects, StoneFallingFastHitsButAStoneAtRestOnlyTouches) {
  Probe* struck = Target("Player", {0, 0});
  // The stone's centre stops at 0.5 + 0.15 = 0.65, which is where the fall of 2.0 - 0.65 = 1.35
  // comes from.
  engine::Rigidbody2D* falling = Stone({0, 2.0f});  // falls 1.35: about 5 units/s at impact
  falling->SetVelocity({0, -1});
  Probe* leaned = Target("Player", {3, 0});
  // Contact is at 0.65, so this leaves a gap of only 0.01 and almost no speed at the touch.
  Stone({3, 0.66f});  // set down on it
  world.Seconds(1);
  EXPECT_EQ(struck->hits, 1);
  EXPECT_EQ(struck->collisions, 0);
  EXPECT_EQ(leaned->hits, 0);
  EXPECT_EQ(leaned->collisions, 1);

  Probe* slow = Target("Player", {6, 0});
  // A drop of 0.9 - 0.65 = 0.25, between the resting stone and the striking one.
  Stone({6, 0.9f});  // falling, but far too slowly to hurt
  world.Seconds(1);
  EXPECT_EQ(slow->hits, 0);
}

TEST_F(LiquidObjects, GasSparesBugsAndCoinsAndPoisonsTheRest) {
  struct Case {
    const char* tag;
    int poisons;
  } cases[] = {{"Player", 1}, {"Golbin", 1}, {"Bug", 0}, {"Coin", 0}, {"Gas", 0}};
  float x = 0;
  for (const Case& c : cases) {
    Probe* p = Target(c.tag, {x, 0});
    // With radius 0.2 the sensor reaches down to 0.35, which is 0.15 inside the box, so the two
    // overlap from the start.
    Sensor<game::ObjectGasInvisible>({x, 0.55f}, "Gas");
    world.Frames(3);
    EXPECT_EQ(p->poisons, c.poisons) << c.tag;
    // Earlier targets and sensors stay in the world; a spacing of 3 keeps each sensor clear of its
    // neighbours' boxes.
    x += 3;
  }
}

TEST_F(LiquidObjects, FrostFreezesWhatCanFreezeButNotFrost) {
  Probe* hero = Target("Player", {0, 0});
  Probe* frost = Target("Freeze", {3, 0});
  Sensor<game::ObjectFreezeInvisible>({0, 0.55f}, "Freeze");
  Sensor<game::ObjectFreezeInvisible>({3, 0.55f}, "Freeze");
  world.Frames(3);
  EXPECT_EQ(hero->freezes, 1);
  EXPECT_EQ(frost->freezes, 0);
}

TEST_F(LiquidObjects, ASensorAndItsParticleMakeOneStoneBetweenThem) {
  const std::string stone = "ObjectIngame/Liquid/StoneParticle";
  GameObject* go = engine::Pool::Spawn("ObjectIngame/Liquid/WaterParticle", {0, 3, 0});
  ASSERT_NE(go, nullptr);
  auto* particle = go->GetComponent<game::MetaballParticleClassWater>();
  GameObject* s = GameObject::Create("Sensor", go);
  auto* sensor = s->AddComponent<game::ObjectWaterInvisible>();
  sensor->stone = stone;
  // The sensor is built by hand here, so the link to its particle has to be set before either of
  // them reacts.
  sensor->parent = engine::Handle<game::MetaballParticle>(particle);
  world.Frames(1);  // the particle warms the stone pool
  const size_t free = engine::Pool::FreeCount(stone);
  // Three requests for a stone through two objects. The pool must lose exactly one, so whichever
  // comes first has to block the others.
  sensor->OnBurn();
  particle->OnBurn();
  sensor->OnInstantiate();
  EXPECT_EQ(engine::Pool::FreeCount(stone), free - 1);
  EXPECT_TRUE(particle->Dead);
  world.Seconds(0.4);
  EXPECT_TRUE(engine::Pool::IsInPool(go));
}

TEST_F(LiquidObjects, GasDriftsEveryIntervalAndNeverFasterThanTheStep) {
  GameObject* go = GameObject::Create("Gas");
  go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
  auto* gas = go->AddComponent<game::ObjectGas>();
  gas->timerPerForce = 0;  // must not spin
  world.Seconds(1);
  // 50 pushes in one second means a step of 0.02 s: an interval of zero is held to one push per
  // step.
  EXPECT_NEAR(gas->pushes(), 50, 2);  // one per fixed step
  gas->timerPerForce = 0.5f;
  const int before = gas->pushes();
  world.Seconds(2);
  // 2 s at 0.5 s each gives 4 pushes; the margin of 1 covers where the timer stood when the
  // interval changed. The counter is cumulative, hence the difference.
  EXPECT_NEAR(gas->pushes() - before, 4, 1);
}

TEST_F(LiquidObjects, GasGroupRecordSetsItsDropsDrift) {
  GameObject* go = GameObject::Create("Gas");
  go->AddComponent<engine::Rigidbody2D>();
  auto* gas = go->AddComponent<game::ObjectGas>();
  auto* group = GameObject::Create("Tops")->AddComponent<game::ObjectGasTops>();
  // The group passes its record on to the drops in this list, so the list is filled before
  // LoadData.
  group->list.push_back(engine::Handle<game::ObjectGas>(gas));

  // "siz" (1, 0) at 100 %: every push to the right within 30 degrees.
  group->LoadData(nlohmann::ordered_json::parse(R"({"siz": {"x": "1", "y": "0"}, "pct": "100", "frc": "3"})"));
  EXPECT_FLOAT_EQ(gas->force, 3);
  EXPECT_FLOAT_EQ(gas->percent, 100);
  // Directions are drawn at random, so many draws are checked against the bound.
  for (int i = 0; i < 200; ++i) {
    Vec2 d = gas->PickDirection();
    EXPECT_NEAR(std::hypot(d.x, d.y), 1, 1e-4);
    // cos 30.5° is about 0.862, half a degree looser than the 30 degree limit to allow for
    // rounding.
    EXPECT_GE(d.x, std::cos(30.5f * 3.14159265f / 180) - 1e-4) << d.x << ", " << d.y;
  }

  // "siz" (0, 0) reads as the smallest size, not zero: it still counts as no direction.
  group->LoadData(nlohmann::ordered_json::parse(R"({"siz": {"x": "0", "y": "0"}, "pct": "100", "frc": "3"})"));
  int left = 0;
  // x below -0.5 means more than 120 degrees away from +x, which the 30 degree cone of the
  // previous record could never give. An even spread would put about a third of the draws there,
  // some 67 of 200, so 20 is a loose floor.
  for (int i = 0; i < 200; ++i) left += gas->PickDirection().x < -0.5f;
  EXPECT_GT(left, 20);

  // One bad field does not discard the record: a missing "siz" leaves force and percent as given,
  // and a number that is not finite becomes 0 while the other field still applies.
  struct Bad {
    const char* record;
    float force, percent;
  } bad[] = {{R"({"pct": "100", "frc": "3"})", 3, 100},
             {R"({"siz": {"x": "1", "y": "0"}, "pct": "nan", "frc": "3"})", 3, 0},
             {R"({"siz": {"x": "1", "y": "0"}, "pct": "50", "frc": "1e999"})", 0, 50}};
  for (const Bad& b : bad) {
    // A new capture for each record, so a warning from an earlier one cannot satisfy this check.
    engine::LogCapture log;
    group->LoadData(nlohmann::ordered_json::parse(b.record));
    EXPECT_TRUE(log.Contains("[Liquid]", engine::LogLevel::Warning)) << b.record;
    EXPECT_FLOAT_EQ(gas->force, b.force) << b.record;
    EXPECT_FLOAT_EQ(gas->percent, b.percent) << b.record;
  }
  world.Seconds(1);  // and it drifts on without trouble
}

}  // namespace
