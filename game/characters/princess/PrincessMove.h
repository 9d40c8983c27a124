#pragma once
// The princess never walks.
#include "game/characters/CharacterMove.h"

namespace game {

class PrincessMove : public CharacterMove {
 public:
  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {}
};

}  // namespace game
