#pragma once
// Base of drawn UI elements (images, texts). Needs a RectTransform on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  virtual void DrawUI(const UIDrawContext& ctx) = 0;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
