/*
 * Hands a press to the stored callback; while none is set, a press does nothing.
 */
#include "game/level/SubSliderBar.h"

#include "engine/input/PointerEvent.h"
#include "game/level/SliderBar.h"

namespace game {

void SubSliderBar::OnPointerDown(const engine::PointerEvent&) {
  if (actionWhenTouch) actionWhenTouch();
}

}  // namespace game
