#pragma once
// The weapon's picture turns while it falls and finishes its turn as it lands, with a little squash and
// a clang: a falling sword reads as thrown, not dropped flat. Only the picture (a child) turns; the body,
// its colliders and everything they touch are left as they are.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class WeaponSpin : public engine::Component {
 public:
  static constexpr float kFallSpeed = 1.0f;      // falling faster than this (units/s) turns the picture
  static constexpr float kLandedSpeed = 0.2f;    // slower than this after a fall is a landing
  static constexpr float kDegreesPerUnit = 300;  // turn per unit fallen
  static constexpr float kSettleSeconds = 0.25f;
  static constexpr float kSquash = 0.15f;

  engine::Handle<engine::GameObject> picture;  // template: the turning picture
  engine::Handle<engine::Rigidbody2D> body;    // template: whose fall it follows

  bool falling() const { return falling_; }
  float angle() const { return angle_; }

  void OnEnable() override;
  void Update() override;

  // Where a turn that has reached `angle` degrees comes to rest: the next whole turn (flat, blade as
  // drawn) in the direction it turns.
  static float RestAngle(float angle);

 private:
  void Land();
  bool falling_ = false;
  float angle_ = 0;  // the picture's extra turn, degrees
};

}  // namespace game
