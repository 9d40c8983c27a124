#include "game/characters/enemies/BugMove.h"

#include "engine/core/GameObject.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/NewBugAnimation.h"

namespace game {

BugBase* BugMove::Bug() {
  if (!bugBase) bugBase.Reset(gameObject()->GetComponent<BugBase>());
  return bugBase.Get();
}

void BugMove::MoveFront() {
  CharacterMove::MoveFront();
  if (BugBase* b = Bug())
    if (NewBugAnimation* a = b->Animation()) a->PlayMove();
}

void BugMove::StopMove() {
  CharacterMove::StopMove();
  enableMove = false;
  if (BugBase* b = Bug())
    if (NewBugAnimation* a = b->Animation()) {
      a->StopMove();
      a->PlayIdle();
    }
}

void BugMove::Updating() {
  BugBase* b = Bug();
  if (!b) return;
  if (updateCheck) b->FindTarget(false, true);
  if (!b->target) {
    b->FindTarget(false, true);
    return;
  }
  if (enableMove)
    MoveToTarget();
  else
    countMove = timeWait;
}

}  // namespace game
