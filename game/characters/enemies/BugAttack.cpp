/*
 * Carries out a bug's bite in a single call: the strike lands, then the attack ends and the idle
 * animation starts.
 */
#include "game/characters/enemies/BugAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/enemies/EnemyBlow.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/NewBugAnimation.h"

namespace game {

BugBase* BugAttack::Bug() {
  if (!bugBase) bugBase.Reset(gameObject()->GetComponent<BugBase>());
  return bugBase.Get();
}

void BugAttack::Attacking(CharacterBase* opponent) {
  if (!opponent) return;
  EnemyBlow::Strike(*this, *opponent, efxSystem);
  BugBase* b = Bug();
  // Tested after the strike: a dead bug skips EndAttack, so idle does not replace its death
  // animation.
  if (b && !b->IsDead()) EndAttack();
}

void BugAttack::EndAttack() {
  // Its walk stays off: the meeting's stop is final for a bug.
  CharacterAttack::EndAttack();
  if (BugBase* b = Bug())
    if (NewBugAnimation* a = b->Animation()) a->PlayIdle();
}

}  // namespace game
