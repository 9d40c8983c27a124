/*
 * Searches again each frame under updateCheck or without a target; a target found by the fallback
 * search is followed from the next frame.
 */
#include "game/characters/enemies/BugMove.h"

#include "game/characters/CharacterBase.h"

namespace game {

void BugMove::Updating() {
  CharacterBase* b = Base();
  if (!b) return;
  if (updateCheck) b->FindTarget(false, true);
  if (!b->target) {
    b->FindTarget(false, true);
    return;
  }
  FollowTarget();
}

}  // namespace game
