#pragma once
// A value between minValue and maxValue picked by dragging. The fill rect's anchors (or, for a Filled
// image, its fill amount) and the handle's anchors follow the value. A press jumps the value to the
// pointer, except on the handle itself, which is then dragged from where it was grabbed. Both rects
// move inside their parent (the fill area / handle slide area), which the pointer is measured against.
#include "engine/input/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  // Clamped to the range (and rounded with wholeNumbers); listeners hear only a real change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // The value as it would be stored: clamped and rounded.
  float ClampValue(float v) const;
  // Moves the fill and the handle to the current value (done every frame too).
  void UpdateVisuals();

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool UseDragThreshold() const override { return false; }

 private:
  void Set(float v, bool notify);
  bool horizontal() const;
  bool reversed() const;
  // The pointer as a fraction along the track (direction applied); false when it cannot be measured.
  bool PointerFraction(Vec2 screen, float& t) const;
  RectTransform* Track() const;
  float grabOffset_ = 0;
};

}  // namespace engine
