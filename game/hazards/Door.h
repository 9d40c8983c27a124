#pragma once
// Doors slide when a trigger plate is touched; a trigger plate drops a hanging spike; a controller
// record places a plate and what it works together.
//
// Door record: "siz" (full size, grown from the lower left corner), "sgo" (the carried object's record).
// A shown door (`stillOpen`) shrinks to nothing when worked; a hidden one starts 0.01 wide and grows to
// its full width. It moves at `speedClose` units a second in fixed steps, so a game paused when it starts
// still moves it, and reports once when it arrives.
// Controller record: "mob" (the worked object), "trg" (the plate). Plate record: "bcd" (its box).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ICollision.h"
#include "game/level/IHit.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Spike;

class Door : public ObjectInGame {
 public:
  float defaultGravityScale = 0;
  bool stillOpen = true;
  float speedClose = 5;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::SpriteRenderer> sprRenderer;
  engine::Handle<engine::GameObject> subSpr;
  engine::Handle<ObjectInGame> subObj;
  engine::Vec2 sizeDoor{1, 1};
  static constexpr float kHiddenWidth = 0.01f;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void UpdateSize(engine::Vec2 size);
  void ActiveDoor();
  void FixedUpdate() override;
  void SetGravityScale(float gravity);
  void SetDefaultGravityScale();
  bool sliding() const { return sliding_; }

 private:
  void Step();
  bool sliding_ = false;
  engine::Vec2 current_;
  engine::Vec2 target_;
};

class TriggerController : public ObjectInGame {
 public:
  engine::Handle<ObjectInGame> trigger;
  engine::Handle<ObjectInGame> main;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
};

// A plate that fires once: the first hit or bump, however many arrive in one step.
class TriggerPlate : public ObjectInGame, public IHit, public ICollision {
 public:
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::Animator> anim;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnHit() override { Fire(); }
  void OnCollision() override { Fire(); }
  bool fired() const { return fired_; }

 protected:
  virtual void Work() = 0;

 private:
  void Fire();
  bool fired_ = false;
};

class TriggerDoor : public TriggerPlate {
 public:
  engine::Handle<Door> door;
  void Start() override;

 protected:
  void Work() override;
};

class TriggerSpike : public TriggerPlate {
 public:
  engine::Handle<Spike> spike;
  void Start() override;

 protected:
  void Work() override;
};

class TriggerTransPos : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

}  // namespace game
