/*
 * Walks from an object up through its parents, stopping after the first one with a Canvas, and
 * refuses at an enabled non-interactable CanvasGroup.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    const GameObject* o = t->gameObject();
    for (auto* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
    if (o->GetComponent<Canvas>()) break;
  }
  return true;
}

}  // namespace engine
