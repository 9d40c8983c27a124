/*
 * Starts a meeting when two characters' trigger areas touch, provided this side's character is
 * alive; the other side's state is not tested.
 */
#include "game/characters/CommunicationHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"

namespace game {

void CommunicationHitbox::OnTriggerEnter2D(engine::Collider2D* other) {
  CharacterBase* base = baseC.Get();
  if (!base || base->IsDead() || !other) return;
  CommunicationHitbox* theirs = other->gameObject()->GetComponent<CommunicationHitbox>();
  if (!theirs) return;
  // The opponent's hitbox may be null here, so Communicate has to allow for it.
  if (CharacterHitbox* mine = characterHitbox.Get()) mine->Communicate(theirs->GetHitbox());
}

}  // namespace game
