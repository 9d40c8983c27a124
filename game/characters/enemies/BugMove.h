#pragma once
// The bug's walk: like the goblin's, but a bug never walks again once a meeting has stopped it, and it
// goes idle only through its meetings.
#include "game/characters/enemies/WalkingEnemyMove.h"

namespace game {

class BugMove : public WalkingEnemyMove {
 public:
  void Updating() override;
};

}  // namespace game
