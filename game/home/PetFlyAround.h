#pragma once
// Drifts a flying pet back and forth between two local points for as long as it runs, facing its way.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PetFlyAround : public engine::Component {
 public:
  static constexpr float kLegTime = 3;  // seconds each way

  engine::Vec3 posLeft{-0.4f, 0, 0};
  engine::Vec3 posRight{0.4f, 0.1f, 0};
  std::string animMove;  // empty: the rig's "fly", else its "idle"
  engine::Handle<engine::SkeletonAnimation> anim;
  int state = 0;  // 0: heading right, 1: heading left
  bool running = true;

  void SetRunning(bool on);
  bool facingRight() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Leg();
  engine::TweenHandle move_;
  engine::Vec3 rest_{};
  bool hasRest_ = false;
};

}  // namespace game
