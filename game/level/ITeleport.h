#pragma once
// Sent through a teleport; posTele is the world point to appear at.
#include "engine/core/Math.h"

namespace game {

class ITeleport {
 public:
  virtual ~ITeleport() = default;
  virtual void OnTeleport(engine::Vec3 posTele) = 0;
};

}  // namespace game
