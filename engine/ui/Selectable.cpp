/*
 * Works out whether a widget can be used and tints its graphic to match. The tint is set on
 * enabling and again in LateUpdate, so a changed flag or CanvasGroup shows without any
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyStateTint() {
  if (Graphic* g = TargetGraphic()) g->SetStateTint(IsInteractable() ? Color::White() : disabledTint);
}

void Selectable::OnEnable() { ApplyStateTint(); }

void Selectable::LateUpdate() { ApplyStateTint(); }

void Selectable::OnDisable() {
  // Set directly, because ApplyStateTint would dim a disabled widget.
  if (Graphic* g = TargetGraphic()) g->SetStateTint(Color::White());
}

}  // namespace engine
