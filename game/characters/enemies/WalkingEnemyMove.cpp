/*
 * Ties the walk to its clips: moving plays the move clip, while a stop clears enableMove and
 * returns to idle, so that FollowTarget holds still until something sets enableMove again.
 */
#include "game/characters/enemies/WalkingEnemyMove.h"

#include "engine/core/GameObject.h"
#include "game/characters/enemies/MeleeEnemyAnimation.h"

namespace game {

MeleeEnemyAnimation* WalkingEnemyMove::Animation() {
  // Looked up on first use and then kept.
  if (!animation) animation.Reset(gameObject()->GetComponent<MeleeEnemyAnimation>());
  return animation.Get();
}

void WalkingEnemyMove::MoveFront() {
  CharacterMove::MoveFront();
  if (MeleeEnemyAnimation* a = Animation()) a->PlayMove();
}

void WalkingEnemyMove::StopMove() {
  CharacterMove::StopMove();
  enableMove = false;
  if (MeleeEnemyAnimation* a = Animation()) {
    a->StopMove();
    a->PlayIdle();
  }
}

void WalkingEnemyMove::FollowTarget() {
  if (enableMove)
    MoveToTarget();
  else
    countMove = timeWait;
}

}  // namespace game
