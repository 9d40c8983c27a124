#pragma once
// Keeps its object upright whatever its parent does (a label on a swinging body): the world rotation is
// put back to none after every frame's other steps.
#include "engine/core/Component.h"

namespace game {

class AlwaysFaceUp : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
