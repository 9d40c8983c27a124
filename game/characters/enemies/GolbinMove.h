#pragma once
// The goblin's walk. Without updateCheck it keeps its first target until it loses it; with it ("udc" 1)
// it searches again every frame. A meeting stops it for good unless it kills (only a kill re-enables it).
#include "game/characters/enemies/WalkingEnemyMove.h"

namespace game {

class GolbinMove : public WalkingEnemyMove {
 public:
  bool wasMove = false;  // it has had a target

  void Updating() override;
};

}  // namespace game
