#pragma once
// The archer never walks.
#include "game/characters/CharacterMove.h"

namespace game {

class GolbinArcherMove : public CharacterMove {
 public:
  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {}
};

}  // namespace game
