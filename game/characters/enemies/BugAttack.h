#pragma once
// The bug's bite: the weaker opponent dies at once, with the blow sound and effect; the bug then idles
// where it stands.
#include <string>

#include "game/characters/CharacterAttack.h"

namespace game {

class BugBase;

class BugAttack : public CharacterAttack {
 public:
  std::string efxSystem;  // template: pooled blow effect

  void Attacking(CharacterBase* opponent) override;
  void EndAttack() override;
  void Destroy() override {}
  void Updating() override {}

 private:
  BugBase* Bug();
  engine::Handle<BugBase> bugBase;
};

}  // namespace game
