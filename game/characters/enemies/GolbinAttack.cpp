/*
 * Finishes a duel the goblin has won: Attacking strikes the opponent, then EndAttack makes the
 * goblin ready for the next one.
 */
#include "game/characters/enemies/GolbinAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/enemies/EnemyBlow.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/enemies/NewGoblinAnimation.h"

namespace game {

GolbinBase* GolbinAttack::Golbin() {
  if (!golbinBase) golbinBase.Reset(gameObject()->GetComponent<GolbinBase>());
  return golbinBase.Get();
}

void GolbinAttack::Attacking(CharacterBase* opponent) {
  if (!opponent) return;
  EnemyBlow::Strike(*this, *opponent, efxSystem);
  GolbinBase* g = Golbin();
  // A goblin that died during the strike must not be set walking or idle again.
  if (g && !g->IsDead()) EndAttack();
}

void GolbinAttack::EndAttack() {
  CharacterAttack::EndAttack();
  GolbinBase* g = Golbin();
  if (!g) return;
  // Undoes the stop GolbinHitbox::Communicate made before the attack; without it the winner would
  // stay put.
  if (GolbinMove* m = g->GMove()) m->enableMove = true;
  if (NewGoblinAnimation* a = g->Animation()) a->PlayIdle();
  g->FindTarget(false, true);
}

}  // namespace game
