/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track, then a value, and goes through Set, which clamps, updates
 * the visuals and then notifies. LateUpdate clamps and redraws as well, so a value written
 * straight to the field shows up without an event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // minValue may be the larger one; std::clamp needs its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  // Compared after clamping, so dragging on past an end sends no more events.
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(this, "onValueChanged", v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  // Also works with swapped bounds: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((ClampValue(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::horizontal() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}
bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    Image* img = fill->GetComponent<Image>();
    // A Filled image stays stretched over its parent and shows the fraction itself; other fills
    // are resized by their anchors. Reversed at 0.3, the fill spans 0.7 to 1.
    if (img && img->type == ImageType::Filled) {
      img->fillAmount = t;
    } else if (reversed()) {
      setAxis(amin, 1 - t);
    } else {
      setAxis(amax, t);
    }
    fill->anchorMin = amin;
    fill->anchorMax = amax;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float at = reversed() ? 1 - t : t;
    setAxis(amin, at);
    // Equal anchors on this axis move the handle without stretching it.
    setAxis(amax, at);
    handle->anchorMin = amin;
    handle->anchorMax = amax;
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value = ClampValue(value);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  // Authored or assigned values stay in range; no listener hears this.
  value = ClampValue(value);
  UpdateVisuals();
}

RectTransform* Slider::Track() const {
  // The handle's anchors are fractions of its parent, so measuring the pointer in that same
  // rectangle makes both agree.
  if (RectTransform* h = handleRect.Get())
    if (RectTransform* p = h->parentRect()) return p;
  if (RectTransform* f = fillRect.Get())
    if (RectTransform* p = f->parentRect()) return p;
  return GetComponent<RectTransform>();
}

bool Slider::PointerFraction(Vec2 screen, float& t) const {
  RectTransform* track = Track();
  Vec2 n;
  if (!track || !track->ScreenToNormalized(screen, n)) return false;
  t = horizontal() ? n.x : n.y;
  if (reversed()) t = 1 - t;
  return true;
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (!IsInteractable()) return;
  // Cleared first, so a press beside the handle does not reuse the offset of an earlier grab.
  grabOffset_ = 0;
  float t;
  if (!PointerFraction(e.position, t)) return;
  // Grabbing the handle keeps it under the finger instead of jumping its centre there.
  if (RectTransform* h = handleRect.Get(); h && h->ContainsScreenPoint(e.position)) {
    // Example: value at 0.5, pressed at 0.53, keeps 0.03; dragging to 0.73 then sets 0.70.
    grabOffset_ = t - normalizedValue();
    return;
  }
  SetNormalizedValue(t);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (!IsInteractable()) return;
  float t;
  if (PointerFraction(e.position, t)) SetNormalizedValue(t - grabOffset_);
}

}  // namespace engine
