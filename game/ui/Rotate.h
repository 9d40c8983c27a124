#pragma once
// Spins its object half a turn about z every 2 seconds while it is enabled (glows, rays, loaders).
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace game {

class Rotate : public engine::Component {
 public:
  static constexpr float kHalfTurnSeconds = 2.0f;

  engine::TweenHandle t;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Turn();
};

}  // namespace game
