/*
 * Settles a duel by priority: the attacker turns to its opponent in any case, and only against a
 * weaker one does it set its flag and call the subclass's Attacking.
 */
#include "game/characters/CharacterAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterMove.h"

namespace game {

CharacterBase* CharacterAttack::Base() {
  if (!characterBase) characterBase.Reset(gameObject()->GetComponent<CharacterBase>());
  return characterBase.Get();
}

void CharacterAttack::Attack(CharacterBase* opponent) {
  if (!opponent) return;
  if (CharacterBase* base = Base())
    if (CharacterMove* m = base->Move()) m->LookTarget(opponent->transform().position());
  CharacterAttack* theirs = opponent->Attack();
  // An opponent without an attack component is left alone. With priority 5, an opponent at 5 stops
  // here and one at 4 is attacked.
  if (!theirs || theirs->currentAttackPriority >= currentAttackPriority) return;
  isAttacking = true;
  Attacking(opponent);
}

}  // namespace game
