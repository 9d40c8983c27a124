/*
 * Tracks which pointers hold the button, enlarging it on the first press and restoring it on the
 * last release, and passes pointer clicks to the listeners while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Click() { onClick.Invoke(this, "onClick"); }

void Button::SetPressedLook(bool on) {
  // The early return keeps a second pointer from saving the enlarged scale as the rest scale: 2
  // becomes 2.4 and returns to 2.
  if (on == pressed_) return;
  pressed_ = on;
  if (on) {
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
  } else {
    transform().SetLocalScale(restScale_);
  }
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  pointers_.insert(e.pointerId);
  SetPressedLook(true);
}

void Button::OnPointerUp(const PointerEvent& e) {
  pointers_.erase(e.pointerId);
  if (pointers_.empty()) SetPressedLook(false);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Click();
}

void Button::OnDisable() {
  pointers_.clear();
  SetPressedLook(false);
  Selectable::OnDisable();
}

}  // namespace engine
