/*
 * Passes enabling and disabling on to one optional callback; a callback set late is not told of
 * earlier changes.
 */
#include "game/core/EvenDisableListener.h"

namespace game {

void EvenDisableListener::OnEnable() {
  if (callback) callback(true);
}

void EvenDisableListener::OnDisable() {
  if (callback) callback(false);
}

}  // namespace game
