#include "game/characters/enemies/GolbinMove.h"

#include "game/characters/CharacterBase.h"
#include "game/characters/enemies/MeleeEnemyAnimation.h"

namespace game {

void GolbinMove::Updating() {
  CharacterBase* g = Base();
  if (!g) return;
  const bool hadTarget = bool(g->target);
  if (updateCheck) g->FindTarget(false, true);
  if (!g->target) {
    // A search just made in this same world would find nothing again.
    if (!updateCheck) g->FindTarget(false, true);
    if (hadTarget)
      if (MeleeEnemyAnimation* a = Animation()) a->PlayIdle();
    return;
  }
  wasMove = true;
  FollowTarget();
}

}  // namespace game
