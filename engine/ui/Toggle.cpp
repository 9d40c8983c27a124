/*
 * Flips isOn on a click while interactable, and copies it to the graphic's enabled state whenever
 * it may have changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  // Done before the listeners run, so they find both isOn and the graphic already switched.
  ShowGraphic();
  onValueChanged.Invoke(this, "onValueChanged", on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  ShowGraphic();  // isOn may have been assigned directly
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
