#pragma once
// Places a story actor where the story record puts it: a level object with nothing to collide.
#include "game/level/ObjectInGame.h"

namespace game {

class StoryPlace : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

}  // namespace game
