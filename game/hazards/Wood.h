#pragma once
// Burnable wood, the same wood turning on a hinge, and the red brick that a blast removes.
//
// Records: wood "bcd", "spt"; spinning wood "tsn" (picture transform), "lio" and "iil" (its sorting),
// "siz" (hinge limits in degrees, x lower and y upper; reversed limits are swapped), "dat" (the wood's own
// record); red brick "bcd", "spt".
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/level/IBurn.h"
#include "game/level/IExplosion.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class BoxCollider2D;
class HingeJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SliderBar;

class Wood : public ObjectInGame, public IBurn {
 public:
  static constexpr float kBurnSeconds = 0.5f;
  std::string _particle;  // burn effect template (pooled); none: the wood does not burn
  engine::Handle<engine::BoxCollider2D> box;
  engine::Handle<engine::SpriteRenderer> renderer;
  engine::TweenHandle tweenDestroy;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnBurn() override;
  bool Burning() const { return tweenDestroy.IsActive(); }
};

class SpinWood : public ObjectInGame {
 public:
  engine::Handle<Wood> wood;
  engine::Handle<engine::HingeJoint2D> joint;
  engine::Handle<engine::SpriteRenderer> renderer;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
};

class RedBrick : public ObjectInGame, public IExplosion {
 public:
  engine::Handle<engine::BoxCollider2D> box;
  engine::Handle<engine::SpriteRenderer> renderer;
  int size = 5;
  engine::Handle<SliderBar> sliderBar;  // held still while the brick stands

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnExplosion(engine::Vec3 posBlast) override;
};

}  // namespace game
