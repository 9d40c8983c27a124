#include "game/characters/enemies/GolbinMove.h"

#include "engine/core/GameObject.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/NewGoblinAnimation.h"

namespace game {

GolbinBase* GolbinMove::Golbin() {
  if (!golbinBase) golbinBase.Reset(gameObject()->GetComponent<GolbinBase>());
  return golbinBase.Get();
}

void GolbinMove::MoveFront() {
  CharacterMove::MoveFront();
  if (GolbinBase* g = Golbin())
    if (NewGoblinAnimation* a = g->Animation()) a->PlayMove();
}

void GolbinMove::StopMove() {
  CharacterMove::StopMove();
  enableMove = false;
  if (GolbinBase* g = Golbin())
    if (NewGoblinAnimation* a = g->Animation()) {
      a->StopMove();
      a->PlayIdle();
    }
}

void GolbinMove::Updating() {
  GolbinBase* g = Golbin();
  if (!g) return;
  const bool hadTarget = bool(g->target);
  if (updateCheck) g->FindTarget(false, true);
  if (!g->target) {
    g->FindTarget(false, true);
    if (hadTarget)
      if (NewGoblinAnimation* a = g->Animation()) a->PlayIdle();
    return;
  }
  wasMove = true;
  if (enableMove)
    MoveToTarget();
  else
    countMove = timeWait;
}

}  // namespace game
