/*
 * Handles a bug's contacts with other characters and its teleports. Communicate stops the walk,
 * filters the opponent by type and hands it to the attack component on the bug's object.
 */
#include "game/characters/enemies/BugHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/BugMove.h"

namespace game {

BugBase* BugHitbox::Bug() {
  if (!bugBase) bugBase.Reset(gameObject()->GetComponent<BugBase>());
  return bugBase.Get();
}

void BugHitbox::Communicate(CharacterHitbox* opponent) {
  BugBase* b = Bug();
  if (!b) return;
  // This comes before the opponent is examined, so even a goblin or a null opponent stops the bug.
  if (BugMove* m = b->BMove()) m->StopMove();
  CharacterBase* other = opponent ? opponent->Base() : nullptr;
  if (!other) return;
  const CharacterType t = other->type;
  if (t != CharacterType::Hero && t != CharacterType::Princess && t != CharacterType::Bug) return;
  if (CharacterAttack* a = b->Attack()) a->Attack(other);
}

void BugHitbox::OnTeleport(engine::Vec3 posEnd) {
  // With a rigidbody only x and y are set; otherwise the transform also takes z.
  if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>())
    rb->SetPosition({posEnd.x, posEnd.y});
  else
    transform().SetPosition(posEnd);
}

}  // namespace game
