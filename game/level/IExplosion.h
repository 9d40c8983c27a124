#pragma once
// Caught in a blast; posBlast is the blast's world point.
#include "engine/core/Math.h"

namespace game {

class IExplosion {
 public:
  virtual ~IExplosion() = default;
  virtual void OnExplosion(engine::Vec3 posBlast) = 0;
};

}  // namespace game
