#pragma once
// Settings for a whole UI subtree: alpha multiplies into everything drawn below; blocksRaycasts false
// lets the pointer pass through the subtree (to what is behind it); interactable false makes the
// widgets below ignore the pointer while still blocking it.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when an enabled group on the object or above it (up to its canvas) is not interactable.
  static bool AllowsInteraction(const GameObject* go);
};

}  // namespace engine
