#pragma once
// A headless level world for the enemies and the princess: the shipped templates placed under a "Level"
// root on a floor, small stand-in heroes (type Hero, striking like the hero but nothing more), and a
// recorder for the level reports. Rigs are given a controller of empty states so tests can read which
// clip a character asked for without any art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelWorld.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "engine/resources/Resources.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/CollisionHitbox.h"
#include "game/characters/CommunicationHitbox.h"
#include "game/core/EventDispatcher.h"
#include "game/level/ICollision.h"
#include "game/level/IHit.h"
#include "game/level/IObjectTarget.h"
#include "game/level/LevelLayers.h"

namespace enemies_test {

using game::CharacterBase;
using game::Condition;
using game::Interactive;
using game::LevelLayers;
using game::ObjectType;

// Turns a layer index into a mask, so Bit(3) is 8. The index must lie between 0 and 31.
constexpr uint32_t Bit(int layer) { return 1u << layer; }

// ---- a stand-in hero ----

class StandInHero : public CharacterBase {
 public:
  int dies = 0;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  // The guard makes a second call do nothing, so one death gives one count and one report. The
  // flag is set before Report, so a listener that calls Die again is stopped by it.
  void Die() override {
    if (isDead) return;
    ++dies;
    isDead = true;
    RemoveCollider();
    Report(Condition::Hero, Interactive::Destroy);
  }
  ObjectType GetObjectType() override { return ObjectType::Hero; }
  int resets = 0;
  // Only adds a count; the base's own reset still runs.
  void ResetTarget() override {
    ++resets;
    CharacterBase::ResetTarget();
  }
};

// Walks ahead every frame while `walk` is set.
class StandInMove : public game::CharacterMove {
 public:
  bool walk = false;
  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {
    if (walk) MoveFront();
  }
};

class StandInAttack : public game::CharacterAttack {
 public:
  std::vector<CharacterBase*> killed;
  // The opponent dies at once, with no wait for a clip, and EndAttack then closes the attack. The
  // opponent must not be null.
  void Attacking(CharacterBase* opponent) override {
    killed.push_back(opponent);
    opponent->Die();
    EndAttack();
  }
  void Destroy() override {}
  void Updating() override {}
};

// Like the hero's: stops, then attacks whoever it meets when stronger.
class StandInHitbox : public game::CharacterHitbox {
 public:
  // Opponents in the order met. A null one is recorded too, because the push comes before the null
  // test.
  std::vector<game::CharacterHitbox*> met;
  void Destroy() override {}
  void Updating() override {}
  void Communicate(game::CharacterHitbox* opponent) override {
    met.push_back(opponent);
    // The cast is unchecked, so this hitbox must sit on a hero whose move component is a
    // StandInMove, as MakeHero builds it. Clearing walk goes with StopMove: with walk still set,
    // the next Updating would call MoveFront again.
    if (auto* m = static_cast<StandInMove*>(Base()->Move())) {
      m->walk = false;
      m->StopMove();
    }
    if (opponent && opponent->Base()) Base()->Attack()->Attack(opponent->Base());
  }
  void Collision(game::CollisionHitbox*) override {}
};

// Plain pointers to the parts of one hero, filled by MakeHero. The struct owns none of them, so
// they are good only while the object exists.
struct Hero {
  engine::GameObject* go = nullptr;
  StandInHero* base = nullptr;
  StandInMove* move = nullptr;
  StandInAttack* attack = nullptr;
  StandInHitbox* hitbox = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

// A sought thing that is no character.
class Marker : public engine::Component, public game::IObjectTarget {
 public:
  // A default only; MakeMarker overwrites it with the kind it is given.
  ObjectType kind = ObjectType::Princess;
  int had = 0;
  int reset = 0;
  ObjectType GetObjectType() override { return kind; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase*) override { ++had; }
  void ResetTarget() override { ++reset; }
};

// Counts strikes.
class HitCounter : public engine::Component, public game::IHit {
 public:
  int hits = 0;
  void OnHit() override { ++hits; }
};

// Counts touches relayed to it.
class TouchCounter : public engine::Component, public game::ICollision {
 public:
  int touches = 0;
  void OnCollision() override { ++touches; }
};

// Keeps every EffectToObject event in the order dispatched, so a test can check both that a report
// came and that nothing else did.
struct Reports {
  std::vector<game::EventKey::EffectToObject> all;
  void On(const game::EventKey::EffectToObject& e) { all.push_back(e); }
  // Both fields must match; each match adds 1. With one Hero Destroy and one Princess Destroy
  // recorded, Count(Condition::Princess, Interactive::Destroy) gives 1.
  int Count(Condition type, Interactive what) const {
    int n = 0;
    for (const auto& e : all) n += e.Type == type && e.Interactive == what;
    return n;
  }
};

class EnemyFixture : public ::testing::Test {
 protected:
  static constexpr float kFloorTop = 0;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world.Start(&error)) << error;
    game::EventDispatcher::Instance().AddListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    level = engine::GameObject::Create("Level");
    // Centred at -0.25 and 0.5 thick, the floor has its top at 0. It is 30 wide, so it reaches
    // from x = -15 to 15.
    MakeWall(0, kFloorTop - 0.25f, 30, 0.5f);
  }
  void TearDown() override {
    // The dispatcher is a singleton that outlives the test, so it must let go of the recorder
    // before the fixture is destroyed.
    game::EventDispatcher::Instance().RemoveListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    // Pooled objects are dropped while the world is still running, so none carry over into the
    // next test.
    engine::Pool::Clear();
    world.Stop();
  }

  void Frames(long n) { world.Frames(n); }
  void Seconds(double s) { world.Seconds(s); }
  // Stands in for the loader's signal. Call it after placing the characters, since a listener
  // added later does not get this dispatch.
  void LevelBuilt() { game::EventDispatcher::Instance().Dispatch<game::EventKey::LoadGameFinished>(); }
  void LevelEnded() { game::EventDispatcher::Instance().Dispatch(game::EventKey::EndGame(1, false, false, 0)); }

  // A shipped character template standing on the floor at x (its centre `halfHeight` above the floor).
  engine::GameObject* Place(const std::string& name, float x, float halfHeight, bool faceLeft = false) {
    // Facing left is a half turn about y, not a negative scale. A template that fails to build is
    // reported and returned as null, so callers still have to check.
    engine::GameObject* go = engine::Resources::Instantiate("ObjectIngame/" + name, {x, kFloorTop + halfHeight, 0},
                                                            {0, faceLeft ? 180.0f : 0, 0}, level);
    EXPECT_NE(go, nullptr) << name;
    if (go) GiveClips(go);
    return go;
  }

  // Empty states under every clip name the characters play.
  static void GiveClips(engine::GameObject* go) {
    // Parsed once and then shared by every rig in the test program.
    static auto clips = engine::AnimatorController::Parse(
        R"({"states": {"idle": {}, "move": {}, "dead": {}, "attack": {}, "lose": {}, "win": {}, "rescue": {}}})",
        "test clips");
    for (engine::Animator* a : go->GetComponentsInChildren<engine::Animator>(true)) {
      a->runtimeController.clear();
      a->SetControllerData(clips);
    }
  }
  // Reads the first animator found on the object or below it. Without one it returns a marker
  // text, so a comparison fails readably instead of dereferencing null.
  static std::string State(engine::GameObject* go) {
    engine::Animator* a = go->GetComponentInChildren<engine::Animator>(true);
    return a ? a->GetCurrentStateName() : std::string("<no animator>");
  }

  // A 0.5 x 0.9 stand-in hero standing at x, with a meeting area, a CollisionHitbox and the usual search.
  Hero MakeHero(float x, int priority, bool faceLeft = false) {
    Hero h;
    h.go = engine::GameObject::Create("Hero", level);
    h.go->SetLayer(LevelLayers::Character);
    h.go->SetTag("Player");
    // 0.45 is half the body's height of 0.9, which puts its feet exactly on the floor.
    h.go->transform().SetPosition({x, kFloorTop + 0.45f, 0});
    if (faceLeft) h.go->transform().SetLocalEulerAngles({0, 180, 0});
    h.body = h.go->AddComponent<engine::Rigidbody2D>();
    h.body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Keeps the box upright when it is pushed or bumps into something.
    h.body->SetFreezeRotation(true);
    auto* box = h.go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.5f, 0.9f});
    h.attack = h.go->AddComponent<StandInAttack>();
    h.attack->startAttackPriority = priority;
    h.move = h.go->AddComponent<StandInMove>();
    h.move->moveSpeed = 1.5f;
    h.move->speedDrop = -1;
    h.hitbox = h.go->AddComponent<StandInHitbox>();
    h.go->AddComponent<game::CollisionHitbox>()->characterHitbox.Reset(h.hitbox);
    engine::GameObject* area = engine::GameObject::Create("Meet", h.go);
    area->SetLayer(LevelLayers::Hitbox);
    // At 0.6 wide against the body's 0.5, the trigger sticks out 0.05 on each side, so it overlaps
    // an opponent before the solid bodies touch.
    auto* trigger = area->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({0.6f, 0.9f});
    trigger->SetIsTrigger(true);
    auto* meet = area->AddComponent<game::CommunicationHitbox>();
    h.base = h.go->AddComponent<StandInHero>();
    // From here on the references that a template would carry are wired by hand. The meeting area
    // needs both the hitbox and the base.
    h.base->type = game::CharacterType::Hero;
    h.base->colliderWithGround.Reset(box);
    h.base->colliderNeedDeactive.emplace_back(trigger);
    meet->characterHitbox.Reset(h.hitbox);
    meet->baseC.Reset(h.base);
    return h;
  }

  // A kinematic 0.2 x 1 thing of `kind` standing on the floor at x.
  Marker* MakeMarker(float x, ObjectType kind) {
    engine::GameObject* go = engine::GameObject::Create("Marker", level);
    go->SetLayer(LevelLayers::Item);
    go->transform().SetPosition({x, kFloorTop + 0.5f, 0});
    // Kinematic, so gravity and collisions leave it where it was put.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 1.0f});
    auto* m = go->AddComponent<Marker>();
    m->kind = kind;
    return m;
  }

  // x and y give the centre, w and h the full size. There is no rigid body, so the wall stays put.
  engine::GameObject* MakeWall(float x, float y, float w, float h) {
    engine::GameObject* go = engine::GameObject::Create("Wall", level);
    go->SetLayer(LevelLayers::Ground);
    go->transform().SetPosition({x, y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({w, h});
    return go;
  }

  // Children of the level named `name` (pooled effects and bullets are spawned under it).
  int CountUnderLevel(const std::string& name, bool activeOnly = true) const {
    // Looks at direct children only, not deeper ones. Pass activeOnly as false to include
    // switched-off objects still parented here.
    int n = 0;
    for (engine::Transform* t : level->transform().children())
      if (t->gameObject()->name() == name && (!activeOnly || t->gameObject()->activeSelf())) ++n;
    return n;
  }
  // Returns the first active match, or null when there is none.
  engine::GameObject* FindUnderLevel(const std::string& name) const {
    for (engine::Transform* t : level->transform().children())
      if (t->gameObject()->name() == name && t->gameObject()->activeSelf()) return t->gameObject();
    return nullptr;
  }

  pttest::LevelWorld world;
  Reports reports;
  engine::GameObject* level = nullptr;
};

}  // namespace enemies_test
