#pragma once
// The tutorial's pointing hand: a placeable marker with the base record only. It has done its job once
// the player has used a tool of the level, so it goes away then.
#include "game/core/EventKey.h"
#include "game/level/ObjectInGame.h"

namespace game {

class HandTutorial : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnActiveObject(const EventKey::ActiveObject& e);
};

}  // namespace game
