// The state particle: its states, lava and water making one stone however many touches arrive together,
// and the turn to stone on meeting one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/liquids/DynamicParticleConfig.h"
#include "game/liquids/LiquidObjects.h"
#include "support/LevelWorld.h"

namespace {

using engine::GameObject;
using S = game::DynamicParticleConfig::STATES;

class StateParticle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world.Start(&error)) << error;
  }
  void TearDown() override { world.Stop(); }

  game::DynamicParticleConfig* Particle(engine::Vec2 at, S state) {
    GameObject* go = GameObject::Create("State");
    go->SetTag("DynamicParticle");
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    auto* p = go->AddComponent<game::DynamicParticleConfig>();
    p->stone = "ObjectIngame/Liquid/StoneDrop";
    p->SetState(state);
    return p;
  }
  size_t Stones() { return world.runtime.engine().FindObjectsOfType<game::ObjectStone>().size(); }

  pttest::LevelWorld world;
};

TEST_F(StateParticle, StatesSetGravityAndNoneDestroys) {
  auto* p = Particle({0, 5}, S::WATER);
  EXPECT_EQ(p->currentState, S::WATER);  // NONE became WATER on creation
  struct Case {
    S state;
    float gravity;
  } cases[] = {{S::GAS, 2}, {S::LAVA, 0.3f}, {S::WATER, 1}, {S::STONE, 2}};
  for (const Case& c : cases) {
    p->SetState(c.state);
    EXPECT_EQ(p->currentState, c.state);
    EXPECT_FLOAT_EQ(p->Rib->gravityScale(), c.gravity) << int(c.state);
  }
  EXPECT_FLOAT_EQ(p->particleLifeTime, 1.5f);
  p->SetState(S::STONE);  // the same state again changes nothing
  EXPECT_FLOAT_EQ(p->particleLifeTime, 1.5f);
  engine::Handle<GameObject> go(p->gameObject());
  p->SetState(S::NONE);
  world.Frames(1);
  EXPECT_FALSE(go);
}

TEST_F(StateParticle, LavaTouchingTwoWatersAtOnceMakesOneStone) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetPosition({0, -0.35f, 0});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.5f});
  auto* lava = Particle({0, 0}, S::LAVA);
  auto* left = Particle({-0.19f, 0}, S::WATER);
  auto* right = Particle({0.19f, 0}, S::WATER);
  engine::Handle<GameObject> lavaGo(lava->gameObject());
  // Both touches begin in the first step and arrive together.
  for (int i = 0; i < 5 && !lava->hadCollision; ++i) world.Frames(1);
  ASSERT_TRUE(lava->hadCollision);
  EXPECT_EQ(int(left->hadCollision) + int(right->hadCollision), 1) << "the lava reacted twice";
  world.Frames(4);  // the reaction's delay
  EXPECT_FALSE(lavaGo);
  auto stones = world.runtime.engine().FindObjectsOfType<game::ObjectStone>();
  ASSERT_GE(stones.size(), 1u);
  // The lava's stone stands where the lava was (the water left over may meet it and turn too).
  float nearest = 1e9f;
  for (auto* st : stones) nearest = std::min(nearest, std::fabs(st->transform().position().x));
  EXPECT_LT(nearest, 0.05f);
}

TEST_F(StateParticle, AnyStateMeetingAStoneTurnsToStone) {
  GameObject* rock = GameObject::Create("Rock");
  rock->SetTag("Stone");
  rock->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.5f});
  engine::Handle<GameObject> gas(Particle({0, 0.5f}, S::GAS)->gameObject());
  world.Seconds(1);
  EXPECT_FALSE(gas);
  EXPECT_EQ(Stones(), 1u);
}

}  // namespace
