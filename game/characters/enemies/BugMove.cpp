#include "game/characters/enemies/BugMove.h"

#include "game/characters/CharacterBase.h"

namespace game {

void BugMove::Updating() {
  CharacterBase* b = Base();
  if (!b) return;
  if (updateCheck) b->FindTarget(false, true);
  if (!b->target) {
    // A search just made in this same world would find nothing again.
    if (!updateCheck) b->FindTarget(false, true);
    return;
  }
  FollowTarget();
}

}  // namespace game
