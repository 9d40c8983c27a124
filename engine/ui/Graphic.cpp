/*
 * Finds the element's RectTransform on each request and combines authored colour, state tint and
 * group alpha for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
  Color c = color * stateTint_;
  c.a *= ctx.alpha;
  return c;
}

}  // namespace engine
