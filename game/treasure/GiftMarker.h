#pragma once
// A placeable marker for the special gift: the base record only, no behaviour of its own.
#include "game/level/ObjectInGame.h"

namespace game {

class SpecialGift : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

}  // namespace game
