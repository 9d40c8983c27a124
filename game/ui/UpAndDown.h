#pragma once
// Bobs its object along its own up axis, there and back, 0.25 s each way, for ever (hints, arrows).
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace game {

class UpAndDown : public engine::Component {
 public:
  static constexpr float kUIDistance = 50;      // canvas units
  static constexpr float kWorldDistance = 0.2f;  // world units
  static constexpr float kLegSeconds = 0.25f;

  bool forUI = false;
  engine::TweenHandle t;

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
