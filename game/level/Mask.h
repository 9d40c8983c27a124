#pragma once
// A placeable level object with the base record only and no behaviour (a shape, a cover, a hook body).
#include "game/level/ObjectInGame.h"

namespace game {

class Mask : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

}  // namespace game
