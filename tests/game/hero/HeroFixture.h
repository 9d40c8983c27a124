#pragma once
// The real game booted headless with a level holding the real Hero template, plus what the hero meets:
// floors and blocks under the level root (so a Clear() takes them too), small goblins of type Golbin,
// and plain targets of a chosen kind. Records every DoneAnimationHero and level report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/CommunicationHitbox.h"
#include "game/characters/hero/HeroAttack.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/hero/HeroHitbox.h"
#include "game/characters/hero/HeroMove.h"
#include "game/characters/hero/NewHeroAnimation.h"
#include "game/core/EventDispatcher.h"
#include "game/level/IObjectTarget.h"
#include "game/level/LevelLayers.h"
#include "support/LevelHarness.h"

namespace hero_test {

using game::CharacterBase;
using game::LevelLayers;
using game::ObjectType;
using Anim = game::NewHeroAnimation::TypeAnim;

// A goblin reduced to what a duel needs: it may look for the hero and walk to it, it attacks whoever it
// meets, and dies (reporting like an enemy) when killed.
class Goblin : public CharacterBase {
 public:
  int dies = 0;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override {
    if (isDead) return;
    ++dies;
    isDead = true;
    RemoveCollider();
    Report(game::Condition::Enemy, game::Interactive::Destroy);
  }
  ObjectType GetObjectType() override { return ObjectType::Golbin; }
  void Unlock() { UnlockCharacter(); }
};

class GoblinMove : public game::CharacterMove {
 public:
  bool seek = false;  // search every frame
  bool walk = false;  // and walk to what it found
  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {
    if (!seek) return;
    Base()->FindTarget(false, false);
    if (walk) MoveToTarget();
  }
};

class GoblinAttack : public game::CharacterAttack {
 public:
  void Attacking(CharacterBase* opponent) override {
    opponent->Die();
    isAttacking = false;
  }
  void Destroy() override {}
  void Updating() override {}
};

class GoblinHitbox : public game::CharacterHitbox {
 public:
  void Destroy() override {}
  void Updating() override {}
  void Communicate(game::CharacterHitbox* opponent) override {
    if (opponent && opponent->Base()) Base()->Attack()->Attack(opponent->Base());
  }
  void Collision(game::CollisionHitbox*) override {}
};

// Something the hero may seek.
class Thing : public engine::Component, public game::IObjectTarget {
 public:
  ObjectType kind = ObjectType::Chest;
  CharacterBase* by = nullptr;
  ObjectType GetObjectType() override { return kind; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase* c) override { by = c; }
  void ResetTarget() override { by = nullptr; }
};

struct Recorder {
  std::vector<game::EventKey::DoneAnimationHero> done;
  std::vector<game::EventKey::EffectToObject> reports;
  void OnDone(const game::EventKey::DoneAnimationHero& e) { done.push_back(e); }
  void OnReport(const game::EventKey::EffectToObject& e) { reports.push_back(e); }
  size_t Count(game::Condition type, game::Interactive what) const {
    size_t n = 0;
    for (const auto& r : reports) n += (r.Type == type && r.Interactive == what) ? 1 : 0;
    return n;
  }
};

class HeroFixture : public ::testing::Test {
 public:
  static constexpr float kHalfHeight = 0.425f;  // half the hero's body

  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    auto& d = game::EventDispatcher::Instance();
    d.AddListener<game::EventKey::DoneAnimationHero>(&rec, &Recorder::OnDone);
    d.AddListener<game::EventKey::EffectToObject>(&rec, &Recorder::OnReport);
  }
  void TearDown() override {
    auto& d = game::EventDispatcher::Instance();
    d.RemoveListener<game::EventKey::DoneAnimationHero>(&rec, &Recorder::OnDone);
    d.RemoveListener<game::EventKey::EffectToObject>(&rec, &Recorder::OnReport);
  }

  // The record entry of a hero standing at the record point p, written the way the level tool writes it.
  static nlohmann::ordered_json HeroEntry(engine::Vec2 p) {
    engine::GameObject* go = engine::Resources::Instantiate("ObjectIngame/Hero", {p.x, p.y, 0}, {});
    if (!go) return nullptr;
    nlohmann::ordered_json entry = go->GetComponent<game::HeroBase>()->ToJsonData();
    engine::DestroyImmediate(go);
    entry["obn"] = "Hero";
    return entry;
  }

  static std::string Record(int direction, const std::string& condition, const nlohmann::ordered_json& entry) {
    nlohmann::ordered_json r = {{"lvn", "1"}, {"cdw", condition}, {"ntg", "1"}, {"arq", "1"},
                                {"dt", std::to_string(direction)}, {"dat", nlohmann::ordered_json::array()}};
    r["dat"].push_back(entry);
    return r.dump();
  }

  // Loads a level holding only the hero, at the world point `at`, standing on a wide floor.
  // armed: the template's isEquipWeapon, set before the hero's first frame.
  game::HeroBase* LoadHero(engine::Vec2 at = {0, 0}, int direction = 0, bool armed = false, bool floor = true,
                           const std::string& condition = "Princess") {
    const engine::Vec2 p{at.x - game::LevelManager::kLevelPosition.x, at.y - game::LevelManager::kLevelPosition.y};
    const auto entry = HeroEntry(p);
    if (entry.is_null()) return nullptr;
    lastRecord = Record(direction, condition, entry);
    if (!h.LoadRecord(lastRecord)) return nullptr;
    hero = h.Find<game::HeroBase>();
    if (!hero) return nullptr;
    hero->isEquipWeapon = armed;
    if (floor) Block(0, at.y - kHalfHeight - 0.25f, 12, 0.5f);
    return hero;
  }

  // A static box of the level; Ground unless told.
  engine::GameObject* Block(float x, float y, float w, float hgt, int layer = LevelLayers::Ground,
                            const std::string& tag = "Untagged") {
    engine::GameObject* go = engine::GameObject::Create("Block", h.root());
    go->SetLayer(layer);
    go->SetTag(tag);
    go->transform().SetPosition({x, y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({w, hgt});
    return go;
  }

  struct GoblinParts {
    Goblin* base = nullptr;
    GoblinMove* move = nullptr;
    engine::Rigidbody2D* body = nullptr;
  };

  // A 0.5 x 0.85 goblin whose feet stand at floorY, meeting through a 0.6 wide trigger like the hero's.
  GoblinParts MakeGoblin(float x, float floorY, int priority, bool dynamic = false) {
    engine::GameObject* go = engine::GameObject::Create("Goblin", h.root());
    go->SetLayer(LevelLayers::Character);
    go->transform().SetPosition({x, floorY + kHalfHeight, 0});
    GoblinParts g;
    g.body = go->AddComponent<engine::Rigidbody2D>();
    g.body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    g.body->SetFreezeRotation(true);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.5f, 0.85f});
    go->AddComponent<GoblinAttack>()->startAttackPriority = priority;
    g.move = go->AddComponent<GoblinMove>();
    g.move->moveSpeed = 1.5f;
    g.move->speedDrop = -1;
    auto* hitbox = go->AddComponent<GoblinHitbox>();
    engine::GameObject* left = engine::GameObject::Create("PointLeft", go);
    left->transform().SetLocalPosition({-0.3f, 0, 0});
    engine::GameObject* right = engine::GameObject::Create("PointRight", go);
    right->transform().SetLocalPosition({0.3f, 0, 0});
    engine::GameObject* meet = engine::GameObject::Create("Meet", go);
    meet->SetLayer(LevelLayers::Hitbox);
    auto* trigger = meet->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({0.6f, 0.85f});
    trigger->SetIsTrigger(true);
    g.base = go->AddComponent<Goblin>();
    g.base->type = game::CharacterType::Golbin;
    g.base->targets = {ObjectType::Hero};
    g.base->pointLeft.Reset(left);
    g.base->pointRight.Reset(right);
    g.base->boxSize = {1, 0.8f};
    g.base->layerFindTarget = LevelLayers::MaskOf(LevelLayers::Character) | LevelLayers::MaskOf(LevelLayers::Item);
    g.base->layerGround = LevelLayers::MaskOf(LevelLayers::Ground) | LevelLayers::MaskOf(LevelLayers::Bar);
    g.base->colliderWithGround.Reset(box);
    g.base->colliderNeedDeactive.push_back(trigger);
    g.base->layerDead = LevelLayers::TransparentFX;
    auto* comm = meet->AddComponent<game::CommunicationHitbox>();
    comm->characterHitbox.Reset(hitbox);
    comm->baseC.Reset(g.base);
    g.base->Unlock();
    return g;
  }

  // A 0.2 x 0.6 kinematic thing of `kind` on the Item layer, resting on floorY.
  Thing* MakeThing(float x, float floorY, ObjectType kind) {
    engine::GameObject* go = engine::GameObject::Create("Thing", h.root());
    go->SetLayer(LevelLayers::Item);
    go->transform().SetPosition({x, floorY + 0.3f, 0});
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.2f, 0.6f});
    box->SetIsTrigger(true);  // the hero walks into it instead of against it
    auto* t = go->AddComponent<Thing>();
    t->kind = kind;
    return t;
  }

  float FeetY() const { return hero->transform().position().y - kHalfHeight; }
  float X() const { return hero->transform().position().x; }
  game::HeroMove* Move() { return hero->GetHeroMove(); }
  game::NewHeroAnimation* Animation() { return hero->Animation(); }
  engine::Rigidbody2D* Body() { return hero->GetComponent<engine::Rigidbody2D>(); }
  void Frames(long n) { h.Frames(n); }
  void Seconds(double s) { h.Seconds(s); }
  void Release(int direction) { game::EventDispatcher::Instance().Dispatch(game::EventKey::MovePlayer(direction)); }

  pttest::LevelHarness h;
  Recorder rec;
  game::HeroBase* hero = nullptr;
  std::string lastRecord;
};

}  // namespace hero_test
