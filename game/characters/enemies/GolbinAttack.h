#pragma once
// The goblin's blow: the weaker opponent dies at once, with the blow sound and effect; a goblin that
// still stands goes idle, may walk again and looks for the next target.
#include <string>

#include "game/characters/CharacterAttack.h"

namespace game {

class GolbinBase;

class GolbinAttack : public CharacterAttack {
 public:
  std::string efxSystem;  // template: pooled blow effect

  void Attacking(CharacterBase* opponent) override;
  void EndAttack() override;
  void Destroy() override {}
  void Updating() override {}

 private:
  GolbinBase* Golbin();
  engine::Handle<GolbinBase> golbinBase;
};

}  // namespace game
