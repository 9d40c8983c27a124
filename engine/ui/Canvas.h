#pragma once
// A screen-space UI root. The scaler maps a reference resolution (1080 x 1920 portrait) onto the real
// screen, matching width (0), height (1) or a blend of both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class RectTransform;

struct UIDrawContext {
  Renderer* renderer = nullptr;
  float scale = 1;       // screen pixels per canvas unit
  float screenH = 0;     // output height in pixels (canvas y is up, screen y is down)
  float alpha = 1;       // product of the canvas groups above
  Vec2 ToScreen(Vec2 canvasPoint) const { return {canvasPoint.x * scale, screenH - canvasPoint.y * scale}; }
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreen = true;

  // Screen pixels per canvas unit, and the canvas size in canvas units.
  float ScaleFactor() const;
  Vec2 CanvasSize() const;
  Vec2 ScreenSize() const;
  Vec2 CanvasToScreen(Vec2 p) const;
  Vec2 ScreenToCanvas(Vec2 p) const;

  void OnEnable() override;
  void OnDisable() override;
  void DrawTree(Renderer& r);

 private:
  int overlayId_ = 0;
};

}  // namespace engine
