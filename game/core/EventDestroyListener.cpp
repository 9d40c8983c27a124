/*
 * Passes waking and destruction on to one optional callback; one set after Awake hears only of the
 * destruction.
 */
#include "game/core/EventDestroyListener.h"

namespace game {

void EventDestroyListener::Awake() {
  if (callback) callback(true);
}

void EventDestroyListener::OnDestroy() {
  if (callback) callback(false);
}

}  // namespace game
