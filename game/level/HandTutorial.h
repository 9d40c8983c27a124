#pragma once
// The tutorial's pointing hand: a placeable marker with the base record only.
#include "game/level/ObjectInGame.h"

namespace game {

class HandTutorial : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

}  // namespace game
