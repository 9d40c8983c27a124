/*
 * Works out where a mask lies on screen, which renderables it acts on, and paints its shape.
 * ScreenCorners takes the size from LocalSize, sets it around the pivot and carries it through the
 * object's world matrix to pixels; the square test and the painting both start from those corners
 * and stop when it answers false. Enabling and disabling add the mask to and remove it from the
 * RenderSystem, if one exists.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Vec2 SpriteMask::LocalSize() const {
  // Both sides must be positive for size to count: {0, 5} falls through to the sprite's own size.
  if (size.x > 0 && size.y > 0) return size;
  if (sprite.empty()) return {1, 1};
  RenderSystem* rs = RenderSystem::Get();
  if (!rs || !rs->renderer()) return {1, 1};
  return rs->renderer()->Textures().SvgNaturalSize(sprite) / SpriteRenderer::kPixelsPerUnit;
}

bool SpriteMask::Affects(int layerOrder, int order) const {
  // The range is open at the back and closed at the front. With back (layer 0, order 2) and front
  // (layer 0, order 5), orders 3 to 5 on that layer pass, while 2 and 6 do not.
  if (!isCustomRangeActive) return true;
  int backLayer = SortingLayers::Order(backSortingLayerName);
  int frontLayer = SortingLayers::Order(frontSortingLayerName);
  auto after = [](int la, int oa, int lb, int ob) { return la != lb ? la > lb : oa > ob; };
  bool aboveBack = after(layerOrder, order, backLayer, backSortingOrder);
  bool atOrBelowFront = !after(layerOrder, order, frontLayer, frontSortingOrder);
  return aboveBack && atOrBelowFront;
}

bool SpriteMask::ScreenCorners(const RenderContext& ctx, Vec2 out[4]) const {
  Vec2 s = LocalSize();
  // Written as a negated test so that NaN is rejected too.
  if (!(s.x > 0) || !(s.y > 0)) return false;
  Affine m = transform().WorldMatrix();
  Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  Vec2 hi{lo.x + s.x, lo.y + s.y};
  const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  for (int i = 0; i < 4; ++i) {
    out[i] = ctx.ToScreen(m.Point({local[i], 0}).xy());
    if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y)) return false;
  }
  // The cross product of the top and left edges is the quad's area under rotation and skew as
  // well. A quad of 0.5 x 0.5 pixels gives exactly 0.25 and counts as empty.
  float area = std::fabs((out[1].x - out[0].x) * (out[3].y - out[0].y) - (out[1].y - out[0].y) * (out[3].x - out[0].x));
  return area > 0.25f;
}

bool SpriteMask::IsAxisAlignedRect(const RenderContext& ctx) const {
  if (!sprite.empty()) return false;
  Vec2 c[4];
  if (!ScreenCorners(ctx, c)) return false;
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  // Either edge pairing works (a quarter turn is still square with the screen).
  bool upright = same(c[0].y, c[1].y) && same(c[3].y, c[2].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
  bool turned = same(c[0].x, c[1].x) && same(c[3].x, c[2].x) && same(c[0].y, c[3].y) && same(c[1].y, c[2].y);
  return upright || turned;
}

void SpriteMask::DrawCoverage(const RenderContext& ctx, Color tint) const {
  Vec2 c[4];
  if (!ScreenCorners(ctx, c)) return;
  if (sprite.empty()) {
    ctx.renderer->FillQuad(c, tint);
    return;
  }
  float pxW = Vec2::Distance(c[0], c[1]), pxH = Vec2::Distance(c[1], c[2]);
  const Texture* tex = ctx.renderer->Textures().Svg(sprite, int(std::ceil(pxW)), int(std::ceil(pxH)));
  ctx.renderer->DrawTexturedQuad(tex, c, nullptr, tint);
}

void SpriteMask::OnEnable() {
  if (auto* rs = RenderSystem::Get()) rs->AddMask(this);
}

void SpriteMask::OnDisable() {
  if (auto* rs = RenderSystem::Get()) rs->RemoveMask(this);
}

}  // namespace engine
