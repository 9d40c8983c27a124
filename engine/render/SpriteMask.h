#pragma once
// A sprite mask: it is not drawn itself; renderables whose maskInteraction is VisibleInsideMask show only
// where a mask covers them, VisibleOutsideMask ones only where none does (the levels hide the parts of
// objects that are behind tower walls this way). Without a custom range a mask acts on every renderable
// that interacts; with one, on those sorted after (back layer, back order) and up to and including
// (front layer, front order). A mask obeys the cameras' culling masks like anything drawn.
//
// Shape: the SVG's alpha (soft edges follow the art), or a plain rectangle of `size` when sprite is
// empty. How it is composed (RenderSystem): consecutive masked renderables with the same masks are drawn
// as one batch; an axis-aligned rectangle showing its inside is a clip rectangle, anything else is
// composed through render targets the size of the masks' bounding box, at the cost of one copy of that
// part of the screen per batch. Overlapping masks act as their union.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct RenderContext;

class SpriteMask : public Component {
 public:
  std::string sprite;          // SVG under assets/, no extension; empty = rectangle
  Vec2 size{0, 0};             // world size; zero = the SVG's natural size (1 x 1 for a rectangle)
  Vec2 pivot{0.5f, 0.5f};      // normalised, (0,0) lower-left
  bool isCustomRangeActive = false;
  std::string frontSortingLayerName = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayerName = "Default";
  int backSortingOrder = 0;

  // World size before the object's scale.
  Vec2 LocalSize() const;
  // Whether a renderable on (layer order, order in layer) is in this mask's range.
  bool Affects(int sortingLayerOrder, int sortingOrder) const;
  // The mask's quad in the context's pixels (TL, TR, BR, BL). False when it has no area.
  bool ScreenCorners(const RenderContext& ctx, Vec2 out[4]) const;
  // True when the mask is a rectangle lying square with the screen.
  bool IsAxisAlignedRect(const RenderContext& ctx) const;
  // Paints the mask's coverage in `tint` (white or black onto the mask images).
  void DrawCoverage(const RenderContext& ctx, Color tint) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
