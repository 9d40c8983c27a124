#pragma once
// Returns its object to the object pool `time` seconds (real time) after each time it is enabled:
// effects and bullets clean themselves up.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace game {

class AutoRecycle : public engine::Component {
 public:
  float time = 2.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::TweenHandle pending_;
};

}  // namespace game
