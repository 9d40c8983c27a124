#pragma once
// Base of drawn UI elements (images, texts). Needs a RectTransform on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  virtual void DrawUI(const UIDrawContext& ctx) = 0;

  // A tint that widgets put over the authored colour (a dimmed, non-interactable button). Not authored.
  void SetStateTint(Color c) { stateTint_ = c; }
  Color stateTint() const { return stateTint_; }
  // What is drawn: colour x state tint, alpha x the canvas groups above.
  Color DrawColor(const UIDrawContext& ctx) const;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace engine
