/*
 * Grows a button while it is pressed and passes accepted clicks to its listeners. Start records
 * the resting scale, and the press, release and disable steps all return to it, so repeated
 * presses never add up. Pointer clicks and direct calls share the checks in Click.
 */
#include "game/ui/RippleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void RippleButton::Start() { baseScale = transform().localScale(); }

void RippleButton::OnEnable() {
  Selectable::OnEnable();
  invoked = false;
}

void RippleButton::OnDisable() {
  // A press cut short by the panel closing must not leave the button grown.
  engine::Tweens::Kill(transform());
  // Before Start, baseScale is still the default 1,1,1; writing it then would replace the authored
  // scale, which Start would later record.
  if (started()) transform().SetLocalScale(baseScale);
  Selectable::OnDisable();
}

void RippleButton::OnPointerDown(const engine::PointerEvent&) {
  if (!IsInteractable()) return;
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(baseScale);
  engine::Tweens::Scale(transform(), baseScale * activeScale, ZoomInTime).SetUpdate(true);
}

void RippleButton::OnPointerUp(const engine::PointerEvent&) {
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(baseScale);
}

void RippleButton::OnPointerClick(const engine::PointerEvent&) { Click(); }

void RippleButton::Click() {
  if (UIManagerSystem::IsLock() || !IsInteractable()) return;
  if (invokeOnce && invoked) return;
  // Marked before the listeners run, so a listener that calls Click again on an invokeOnce button
  // is turned away.
  invoked = true;
  onClick.Invoke(this, "onClick");
}

}  // namespace game
