/*
 * Passes presses and releases on the knob straight to its pin, and drops them when the pin handle
 * is empty.
 */
#include "game/level/SubPullBar.h"

#include "engine/input/PointerEvent.h"
#include "game/level/PullBar.h"

namespace game {

void SubPullBar::OnPointerDown(const engine::PointerEvent& e) {
  if (PullBar* pin = pullBar.Get()) pin->OnPointerDown(e);
}

void SubPullBar::OnPointerUp(const engine::PointerEvent& e) {
  if (PullBar* pin = pullBar.Get()) pin->OnPointerUp(e);
}

}  // namespace game
