/*
 * Builds characters from the game's own base classes with small test parts, and records what
 * happens to them. A test places characters, targets and walls, then advances the world by frames
 * or seconds. When a hitbox meets an opponent, it hands it to its own character's attack, which
 * kills it through Die, and Die reports the death. The fixture listens for EffectToObject events
 * from the start of the world until just before it stops, and keeps them in `reports`. Counters
 * and lists in the test parts hold the rest of what a test checks.
 */
#pragma once
// A headless engine with physics and the project's layers, plus small test characters: a base that
// counts its deaths and reports like an enemy, a move that searches and walks every frame, an attack that
// kills at once, a hitbox that attacks whoever it meets; and a plain target object of a chosen kind.
#include <gtest/gtest.h>

#include "support/LevelWorld.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/CollisionHitbox.h"
#include "game/characters/CommunicationHitbox.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SingletonRegistry.h"
#include "game/level/LevelLayers.h"

namespace characters_test {

using game::CharacterBase;
using game::ObjectType;
using game::LevelLayers;

// Turns a layer number into a mask bit: layer 3 gives 8. Layers must lie between 0 and 31.
constexpr uint32_t Bit(int layer) { return 1u << layer; }

class TestCharacter : public CharacterBase {
 public:
  ObjectType kind = ObjectType::Golbin;
  int dies = 0;
  int magmaDies = 0;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  // The object stays in the world, and there is no guard against dying twice, so `dies` going to 2
  // shows a character that was killed again.
  void Die() override {
    ++dies;
    isDead = true;
    Report(game::Condition::Enemy, game::Interactive::Destroy);
  }
  // Counts the call and then runs the game's own version, so its effects still happen.
  void DieMagma() override {
    ++magmaDies;
    CharacterBase::DieMagma();
  }
  ObjectType GetObjectType() override { return kind; }
};

class TestMove : public game::CharacterMove {
 public:
  bool search = false;  // search and walk every frame
  bool isPlayer = false;
  bool walkOnly = false;  // walk ahead every frame, no search
  std::vector<float> pushes;  // vertical velocity right after each push
  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {
    // The two modes are independent: with both flags set the character is moved twice in a frame,
    // with neither it is not moved here.
    if (walkOnly) MoveFront();
    if (!search) return;
    // The search comes first, so the step below goes by this frame's result and not the last
    // one's.
    Base()->FindTarget(isPlayer, false);
    MoveToTarget();
  }
  void PushUp() override {
    // The velocity is read after the game's push, so the stored value is the outcome of that push
    // and not the speed before it.
    CharacterMove::PushUp();
    pushes.push_back(MyRigi()->velocity().y);
  }
};

class TestAttack : public game::CharacterAttack {
 public:
  int updates = 0;
  std::vector<CharacterBase*> attacked;
  // The opponent is noted before it is killed. The list keeps bare pointers, which are good only
  // while the opponent's object exists.
  void Attacking(CharacterBase* opponent) override {
    attacked.push_back(opponent);
    opponent->Die();
  }
  void Destroy() override {}
  void Updating() override { ++updates; }
};

class TestHitbox : public game::CharacterHitbox {
 public:
  std::vector<game::CharacterHitbox*> met;
  int collisions = 0;
  void Destroy() override {}
  void Updating() override {}
  // A null opponent, or one without a base, is still noted but not attacked. The attack goes
  // through Attack and not straight to Attacking, so the game's own code between the two takes
  // part in the test.
  void Communicate(game::CharacterHitbox* opponent) override {
    met.push_back(opponent);
    if (opponent && opponent->Base()) Base()->Attack()->Attack(opponent->Base());
  }
  void Collision(game::CollisionHitbox*) override { ++collisions; }
};

// Something a character may seek.
class TestTarget : public engine::Component, public game::IObjectTarget {
 public:
  ObjectType kind = ObjectType::Chest;
  int had = 0;
  int reset = 0;
  CharacterBase* by = nullptr;
  ObjectType GetObjectType() override { return kind; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase* c) override {
    ++had;
    by = c;
  }
  // `by` is left as it was, so the count is what shows that the target was let go.
  void ResetTarget() override { ++reset; }
};

// Counts touches relayed by a character's CollisionHitbox.
class TouchCounter : public engine::Component, public game::ICollision {
 public:
  int touches = 0;
  void OnCollision() override { ++touches; }
};

struct Reports {
  // Copies in order of arrival, so a test can check both the sequence and the number of events.
  std::vector<game::EventKey::EffectToObject> all;
  void On(const game::EventKey::EffectToObject& e) { all.push_back(e); }
};

// Plain pointers to the parts of one character, with no ownership; they must not be used once the
// object is destroyed or the world stopped. `hazards` and `meet` stay null unless MakeCharacter is
// asked for them.
struct Character {
  engine::GameObject* go = nullptr;
  TestCharacter* base = nullptr;
  TestMove* move = nullptr;
  TestAttack* attack = nullptr;
  TestHitbox* hitbox = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::BoxCollider2D* ground = nullptr;
  game::CollisionHitbox* hazards = nullptr;
  game::CommunicationHitbox* meet = nullptr;
};

class CharacterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // If the world does not start, gtest skips the test body but still calls TearDown.
    ASSERT_TRUE(world.Start(&error)) << error;
    game::EventDispatcher::Instance().AddListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
  }
  void TearDown() override {
    // The dispatcher is shared between tests and holds the address of `reports`, which dies with
    // this fixture. Left registered, it would be called through a dangling pointer in a later
    // test.
    game::EventDispatcher::Instance().RemoveListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    world.Stop();
  }

  void Frames(long n) { world.Frames(n); }
  void Seconds(double s) { world.Seconds(s); }
  void LevelBuilt() { game::EventDispatcher::Instance().Dispatch<game::EventKey::LoadGameFinished>(); }
  void LevelEnded() { game::EventDispatcher::Instance().Dispatch(game::EventKey::EndGame(1, true, false, 0)); }

  // A 0.6 x 1 character at x, y on layer Character, searching a 1 x 1 box from 0.3 either side.
  // Kinematic bodies stay where they are put; dynamic ones fall and walk.
  Character MakeCharacter(float x, float y, int priority, bool dynamic = false, bool withHazards = false,
                          bool withMeeting = false) {
    Character c;
    c.go = engine::GameObject::Create("Character");
    c.go->SetLayer(LevelLayers::Character);
    c.go->transform().SetPosition({x, y, 0});
    c.body = c.go->AddComponent<engine::Rigidbody2D>();
    c.body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    // Without this a dynamic box could tip over on contact and swing its two search points round
    // with it.
    c.body->SetFreezeRotation(true);
    c.ground = c.go->AddComponent<engine::BoxCollider2D>();
    c.ground->SetSize({0.6f, 1.0f});
    c.attack = c.go->AddComponent<TestAttack>();
    c.attack->startAttackPriority = priority;
    c.move = c.go->AddComponent<TestMove>();
    c.move->moveSpeed = 2;
    c.move->speedDrop = -1;
    c.hitbox = c.go->AddComponent<TestHitbox>();
    if (withHazards) {
      c.hazards = c.go->AddComponent<game::CollisionHitbox>();
      c.hazards->characterHitbox.Reset(c.hitbox);
    }
    engine::GameObject* left = engine::GameObject::Create("PointLeft", c.go);
    // The points sit on the side edges of the 0.6 wide box. As children they move with it: for a
    // character at x = 2 they are at 1.7 and 2.3.
    left->transform().SetLocalPosition({-0.3f, 0, 0});
    engine::GameObject* right = engine::GameObject::Create("PointRight", c.go);
    right->transform().SetLocalPosition({0.3f, 0, 0});
    // Added after the attack, the move and the hitbox, so whatever the base looks up on its own
    // object at that moment is already there.
    c.base = c.go->AddComponent<TestCharacter>();
    c.base->kind = ObjectType::Collider;  // sought by no test unless set
    c.base->pointLeft.Reset(left);
    c.base->pointRight.Reset(right);
    c.base->boxSize = {1, 1};
    // Only these two layers are searched. MakeTarget uses Item unless told otherwise, so a target
    // put on another layer outside this mask is not found.
    c.base->layerFindTarget = Bit(LevelLayers::Character) | Bit(LevelLayers::Item);
    c.base->layerGround = Bit(LevelLayers::Ground);
    c.base->colliderWithGround.Reset(c.ground);
    if (withMeeting) {
      engine::GameObject* area = engine::GameObject::Create("Meet", c.go);
      area->SetLayer(LevelLayers::Hitbox);
      auto* trigger = area->AddComponent<engine::BoxCollider2D>();
      // Reaches 0.4 from the centre, which is 0.1 past the body at the sides but 0.1 short of it
      // at top and bottom. So characters side by side meet just before their bodies touch.
      trigger->SetSize({0.8f, 0.8f});
      // As a trigger it notices overlaps without pushing anything away.
      trigger->SetIsTrigger(true);
      c.meet = area->AddComponent<game::CommunicationHitbox>();
      c.meet->characterHitbox.Reset(c.hitbox);
      c.meet->baseC.Reset(c.base);
    }
    return c;
  }

  // A 0.2 x 1 kinematic thing of `kind` centred at x, y.
  TestTarget* MakeTarget(float x, float y, ObjectType kind, int layer = LevelLayers::Item) {
    engine::GameObject* go = engine::GameObject::Create("Target");
    go->SetLayer(layer);
    go->transform().SetPosition({x, y, 0});
    // A kinematic body is not pulled down by gravity, so the target needs no floor under it.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 1.0f});
    auto* t = go->AddComponent<TestTarget>();
    t->kind = kind;
    return t;
  }

  // A static Ground box.
  engine::GameObject* MakeWall(float x, float y, float w, float h) {
    // There is no rigidbody, which makes the collider static. x and y are the centre: a wall at y
    // = -1 with height 1 has its top at -0.5.
    engine::GameObject* go = engine::GameObject::Create("Wall");
    go->SetLayer(LevelLayers::Ground);
    go->transform().SetPosition({x, y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({w, h});
    return go;
  }

  pttest::LevelWorld world;
  // Refers into `world`, so it has to be declared after it; members are initialised in the order
  // they are declared.
  engine::Runtime& runtime = world.runtime;
  Reports reports;
};

}  // namespace characters_test
