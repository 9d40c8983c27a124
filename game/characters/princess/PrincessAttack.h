#pragma once
// The princess never fights; her priority stays her template's.
#include "game/characters/CharacterAttack.h"

namespace game {

class PrincessAttack : public CharacterAttack {
 public:
  void AddPriority(int) override {}
  void Attacking(CharacterBase*) override {}
  void Destroy() override {}
  void Updating() override {}
};

}  // namespace game
