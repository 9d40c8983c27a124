#pragma once
// The treasure chest: the goal of chest levels. Falling onto an enemy it crushes it; touched by the hero
// it is taken (the hero opens it); burnt it breaks, which loses the level. It may hang on a rope and
// goes back under its first parent when the rope's holder lets go.
//
// A contact is judged by the velocity the chest had when the touch began: by the time contacts are
// delivered the solver has already stopped the chest, so its current velocity says nothing of the fall.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/ICollision.h"
#include "game/level/IObjectTarget.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class Chest : public ObjectInGame, public ICollision, public IObjectTarget, public IBurn {
 public:
  static constexpr const char* kOpenState = "OpenChest";

  bool isBroken = false;
  engine::Handle<engine::GameObject> oldParent;
  engine::Handle<engine::Animator> anim;  // template

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // Falling: moving at 0.1 or more within 30 degrees of straight down.
  bool IsDown() const;
  static bool IsDown(engine::Vec2 velocity);
  // Taken by the hero: "OpenChest" plays, the chest moves to layer Character and stands upright.
  void OpenChest();
  // Once: the chest moves to layer Default and the level hears that it is lost.
  void Break();

  void OnCollision() override {}
  void OnBurn() override;
  ObjectType GetObjectType() override { return ObjectType::Chest; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase*) override {}
  void ResetTarget() override {}

 private:
  engine::Vec2 Velocity() const;
  engine::Vec2 stepVelocity_{0, 0};  // the body's velocity as the current physics step began
};

}  // namespace game
