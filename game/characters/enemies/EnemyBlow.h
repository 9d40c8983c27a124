#pragma once
// The blow of a walking enemy (goblin, bug) that won its duel: the victim dies, the troll's hit sounds,
// and the blow effect shows above the victim.
#include <string>

namespace game {

class CharacterAttack;
class CharacterBase;

struct EnemyBlow {
  static void Strike(const CharacterAttack& attacker, CharacterBase& victim, const std::string& effect);
};

}  // namespace game
