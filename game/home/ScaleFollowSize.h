#pragma once
// Scales its object with the screen's shape, so that art sized for 9:16 still fills a taller screen.
#include "engine/core/Component.h"

namespace game {

class ScaleFollowSize : public engine::Component {
 public:
  float ratio = 16.0f / 9.0f;
  void Start() override;
};

}  // namespace game
