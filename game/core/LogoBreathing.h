#pragma once
// A slow breathing scale (2 % over 1.5 s) so the logo art never stands still.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class LogoBreathing : public engine::Component {
 public:
  float amount = 0.02f;
  float period = 1.5f;

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 base_{1, 1, 1};
  double t_ = 0;
};

}  // namespace game
