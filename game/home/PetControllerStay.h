#pragma once
// The standing pet of a level: beside a step of the floor when one is near the middle, else on one of
// the tower's top bricks. Pets with wings fly instead (PetController).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PullBar;

class PetControllerStay : public engine::Component {
 public:
  static constexpr float kFloorY = -3.58f;   // where pets stand on the tower's floor
  static constexpr float kCastY = -3.3f;
  static constexpr float kFairyLift = 0.5f;  // the hovering pet stands this much higher

  engine::Handle<engine::SkeletonAnimation> skeleton;
  engine::Handle<engine::GameObject> particleChange;
  engine::Handle<engine::GameObject> mesh;  // shown only with a pet; the skeleton's object when unset
  uint32_t _groundLayer = 0;
  engine::TweenHandle Tween;
  engine::Handle<PullBar> curPullBar;
  engine::TweenHandle tw;

  // Where the pet stands in the level that is built now.
  engine::Vec3 ChooseSpot(int petId) const;
  void Place();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStartNewLevel(const EventKey::StartNewLevel&) { Place(); }
  void OnTurnOff();
  engine::GameObject* Mesh() const;
  bool listening_ = false;
};

}  // namespace game
