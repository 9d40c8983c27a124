#pragma once
// Layout of a UI element inside its parent: anchors, pivot, anchored position and size, in canvas units
// (the canvas scaler's reference pixels; origin lower-left, y up). The object's Transform adds scale and
// z rotation about the pivot (pop-in animations), and its localPosition is not used by UI.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Stretch to fill the parent (anchors 0..1, no size delta).
  void StretchToParent();

  // The element's rectangle in canvas units, before its own and its parents' scale and rotation.
  Rect CanvasRect() const;
  // Size of CanvasRect.
  Vec2 size() const;
  Vec2 PivotPosition() const;
  // The four corners (TL, TR, BR, BL) in canvas units after scale and rotation up the UI tree.
  void CanvasCorners(Vec2 out[4]) const;
  void ScreenCorners(Vec2 out[4]) const;
  // Maps a canvas-unit point through this element's (and its parents') scale and rotation.
  Vec2 ApplyTransforms(Vec2 canvasPoint) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // Where a screen point falls in this element: (0, 0) its lower-left corner, (1, 1) its upper-right,
  // through scale and rotation. False when the element is degenerate (zero size or scale).
  bool ScreenToNormalized(Vec2 screen, Vec2& out) const;
  // The centre of the element on screen, in pixels.
  Vec2 ScreenCenter() const;

  Canvas* canvas() const;
  RectTransform* parentRect() const;
};

}  // namespace engine
