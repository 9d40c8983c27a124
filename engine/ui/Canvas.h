#pragma once
// A screen-space UI root. The scaler maps a reference resolution (1080 x 1920 portrait) onto the real
// screen, matching width (0), height (1) or a blend of both (in log space, so 0.5 is the geometric
// mean). Canvases draw after the world, lowest sortingOrder first; among equal orders the one enabled
// later draws later. The pointer tries them the other way round (see EventSystem).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class RectTransform;

struct UIDrawContext {
  Renderer* renderer = nullptr;
  float scale = 1;       // screen pixels per canvas unit
  float screenH = 0;     // view height in pixels (canvas y is up, screen y is down)
  Vec2 origin;           // top-left pixel of the view the canvas fills
  float alpha = 1;       // product of the canvas groups above
  Vec2 ToScreen(Vec2 canvasPoint) const {
    return {origin.x + canvasPoint.x * scale, origin.y + screenH - canvasPoint.y * scale};
  }
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreen = true;

  // Screen pixels per canvas unit for a screen size (the scaler's rule).
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
  // Screen pixels per canvas unit, and the canvas size in canvas units.
  float ScaleFactor() const;
  Vec2 CanvasSize() const;
  // The size of the view the canvas fills (the renderer's output unless it is pillarboxed); with no
  // renderer, half the reference resolution (a 540 x 960 window).
  Vec2 ScreenSize() const;
  // Top-left pixel of that view.
  Vec2 ScreenOrigin() const;
  Vec2 CanvasToScreen(Vec2 p) const;
  Vec2 ScreenToCanvas(Vec2 p) const;

  // Larger draws later (on top) among canvases of equal sortingOrder.
  long drawSequence() const { return drawSeq_; }

  void OnEnable() override;
  void OnDisable() override;
  // Joins the render system late (installed after this canvas was enabled) and follows sortingOrder.
  void LateUpdate() override;
  void DrawTree(Renderer& r);

 private:
  void Register();
  void Unregister();
  int overlayId_ = 0;
  int registeredOrder_ = 0;
  long drawSeq_ = 0;
};

}  // namespace engine
