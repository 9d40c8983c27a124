#pragma once
// Snaps shut, once, on the first thing that steps on its plate (pins, water and coins aside) or bumps
// into it, and clamps whatever stands on the plate. A mirrored trap clamps the same width.
// Record: "bcd" (the plate's box).
#include "engine/core/Object.h"
#include "game/level/ICollision.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class BearTrap : public ObjectInGame, public ICollision {
 public:
  engine::Handle<engine::BoxCollider2D> box;
  engine::Handle<engine::GameObject> left;
  engine::Handle<engine::GameObject> right;
  float durationActive = 0.25f;
  float angleTrap = 50;
  bool isActive = false;
  static constexpr float kReach = 0.5f;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollision() override { Snap(); }
  void Snap();
  void Damage();
};

}  // namespace game
