#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::OnEnable() { LayoutNow(); }

void HorizontalLayoutGroup::LateUpdate() {
  // Children come, go and change size without telling us; a row of a few widgets is cheap to redo.
  dirty_ = true;
  LayoutNow();
}

void HorizontalLayoutGroup::LayoutNow() {
  dirty_ = false;
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (Transform* t : transform().children()) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* rt = go->GetComponent<RectTransform>()) kids.push_back(rt);
  }
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  if (kids.empty()) return;

  Vec2 size = self->size();
  float innerW = std::max(0.0f, size.x - padding.horizontal());
  float innerH = std::max(0.0f, size.y - padding.vertical());
  int a = int(childAlignment);
  float alignX = float(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  float alignY = float(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
  size_t n = kids.size();
  float gaps = spacing * float(n - 1);

  // Width of each child and of the slot it sits in.
  std::vector<float> widths(n), slots(n);
  float used = 0;
  for (size_t i = 0; i < n; ++i) {
    widths[i] = childControlWidth ? std::max(0.0f, (innerW - gaps) / float(n)) : std::max(0.0f, kids[i]->sizeDelta.x);
    if (!childControlWidth && kids[i]->anchorMin.x != kids[i]->anchorMax.x)
      widths[i] = std::max(0.0f, kids[i]->size().x);  // a stretched child keeps what it measures now
    used += widths[i];
  }
  float extra = std::max(0.0f, innerW - gaps - used);
  for (size_t i = 0; i < n; ++i) slots[i] = widths[i] + (childForceExpandWidth ? extra / float(n) : 0);
  float total = gaps;
  for (float s : slots) total += s;
  float x = padding.left + (innerW - total) * alignX;
  if (total > innerW) x = padding.left;  // an overfull row starts at the left edge

  for (size_t i = 0; i < n; ++i) {
    RectTransform* rt = kids[i];
    float h = childControlHeight ? innerH
              : (rt->anchorMin.y != rt->anchorMax.y ? rt->size().y : rt->sizeDelta.y);
    h = std::max(0.0f, h);
    float w = widths[i];
    float left = x + (slots[i] - w) * alignX;
    float top = padding.top + (innerH - h) * alignY;
    // Anchored at the parent's top-left corner: the anchored position is the pivot's offset from it.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {left + rt->pivot.x * w, -(top + (1 - rt->pivot.y) * h)};
    x += slots[i] + spacing;
  }
}

}  // namespace engine
