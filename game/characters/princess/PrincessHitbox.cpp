/*
 * Passes meetings and hits on to the PrincessBase of the same object, looked up on first use;
 * without one, both are ignored.
 */
#include "game/characters/princess/PrincessHitbox.h"

#include "engine/core/GameObject.h"
#include "game/characters/princess/PrincessBase.h"

namespace game {

PrincessBase* PrincessHitbox::Princess() {
  if (!princessBase) princessBase.Reset(gameObject()->GetComponent<PrincessBase>());
  return princessBase.Get();
}

void PrincessHitbox::Communicate(CharacterHitbox* opponent) {
  CharacterBase* other = opponent ? opponent->Base() : nullptr;
  // A missing opponent, or one without a character behind it, counts as no meeting.
  if (!other || other->type != CharacterType::Hero) return;
  if (PrincessBase* p = Princess()) p->Rescure();
}

void PrincessHitbox::OnHit() {
  if (PrincessBase* p = Princess(); p && !p->isFinishGame) p->Die();
}

}  // namespace game
