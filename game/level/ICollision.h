#pragma once
// Touched by something solid that sets it off (a wall, a chest, a stone, a character's hitbox).

namespace game {

class ICollision {
 public:
  virtual ~ICollision() = default;
  virtual void OnCollision() = 0;
};

}  // namespace game
