#pragma once
// Base of the widgets a player works (button, toggle, slider, text field): an interactable flag that
// CanvasGroups above can override, and a target graphic that dims while the widget cannot be used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // null: the Graphic on this object
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // interactable, enabled and active, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  Graphic* TargetGraphic() const;
  // Puts the dimmed or normal look on the target graphic.
  void ApplyStateTint();
};

}  // namespace engine
