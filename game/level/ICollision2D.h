#pragma once
// Switches an object's own colliders on and off (every level object has the pair).

namespace game {

class ICollision2D {
 public:
  virtual ~ICollision2D() = default;
  virtual void EnableCollision2D() = 0;
  virtual void DisableCollision2D() = 0;
};

}  // namespace game
