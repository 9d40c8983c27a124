/*
 * Finds the CharacterBase on the hitbox's own object at first use and keeps a handle, searching
 * again while none is held.
 */
#include "game/characters/CharacterHitbox.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterBase.h"

namespace game {

CharacterBase* CharacterHitbox::Base() {
  if (!characterBase) characterBase.Reset(gameObject()->GetComponent<CharacterBase>());
  return characterBase.Get();
}

}  // namespace game
