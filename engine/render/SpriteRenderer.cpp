#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Vec2 SpriteRenderer::LocalSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (sprite.empty()) return {0, 0};
  RenderSystem* rs = RenderSystem::Get();
  if (!rs || !rs->renderer()) return {1, 1};
  Vec2 natural = rs->renderer()->Textures().SvgNaturalSize(sprite);
  return natural / kPixelsPerUnit;
}

namespace {
// Snaps corners within a thousandth of a pixel of whole ones; true when they then make an upright,
// unmirrored rectangle (TL, TR, BR, BL).
bool UprightOnWholePixels(Vec2 c[4]) {
  Vec2 r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = {std::round(c[i].x), std::round(c[i].y)};
    if (std::fabs(r[i].x - c[i].x) > 1e-3f || std::fabs(r[i].y - c[i].y) > 1e-3f) return false;
  }
  if (r[0].y != r[1].y || r[2].y != r[3].y || r[0].x != r[3].x || r[1].x != r[2].x) return false;
  if (!(r[1].x > r[0].x) || !(r[3].y > r[0].y)) return false;
  for (int i = 0; i < 4; ++i) c[i] = r[i];
  return true;
}
}  // namespace

void SpriteRenderer::Draw(const RenderContext& ctx) {
  if (sprite.empty() || color.a <= 0) return;
  Vec2 s = LocalSize();
  if (s.x <= 0 || s.y <= 0) return;
  Affine m = transform().WorldMatrix();
  Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  Vec2 hi{lo.x + s.x, lo.y + s.y};
  Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};  // TL, TR, BR, BL
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToScreen(m.Point({local[i], 0}).xy());
  float pxW = Vec2::Distance(corners[0], corners[1]);
  float pxH = Vec2::Distance(corners[1], corners[2]);
  if (pxW < 0.5f && pxH < 0.5f) return;
  // A transform gone non-finite draws nothing; a huge one asks for no more than the cache gives anyway.
  if (!std::isfinite(pxW) || !std::isfinite(pxH)) return;
  if (ctx.renderer->OutsideTarget(corners)) return;  // its art is never rasterized while out of view
  const int texW = int(std::ceil(std::min(pxW, 1e6f))), texH = int(std::ceil(std::min(pxH, 1e6f)));
  // Large art drawn upright on whole pixels offscreen (a level's backdrop) is rasterized at exactly
  // that size: it is then blended row by row instead of scaled pixel by pixel on every frame.
  const bool exact = drawMode != SpriteDrawMode::Sliced && !flipX && !flipY && !ctx.renderer->IsWindowed() &&
                     int64_t(texW) * texH >= kExactMinPixels && UprightOnWholePixels(corners);
  const int exactW = int(corners[1].x - corners[0].x), exactH = int(corners[3].y - corners[0].y);
  auto picture = [&](bool white) {
    return exact ? ctx.renderer->Textures().SvgExact(sprite, exactW, exactH, greyScale && !white, white)
                 : ctx.renderer->Textures().Svg(sprite, texW, texH, greyScale && !white, white);
  };
  const Texture* tex = picture(false);
  if (!tex) return;
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (flipX) {
    std::swap(uv[0], uv[1]);
    std::swap(uv[2], uv[3]);
  }
  if (flipY) {
    std::swap(uv[0], uv[3]);
    std::swap(uv[1], uv[2]);
  }
  if (drawMode == SpriteDrawMode::Sliced && border > 0) {
    Vec2 natural = ctx.renderer->Textures().SvgNaturalSize(sprite);
    float texScale = natural.x > 0 ? float(tex->Width()) / natural.x : 1;
    float borderTex = border * texScale;
    float borderPx = border / kPixelsPerUnit * ctx.ppu * std::sqrt(std::fabs(m.Determinant2D()));
    ctx.renderer->DrawSliced(tex, borderTex, borderPx, corners, color);
    return;
  }
  ctx.renderer->DrawTexturedQuad(tex, corners, uv, color);
  if (flash > 0) {
    const Texture* white = picture(true);
    if (white) ctx.renderer->DrawTexturedQuad(white, corners, uv, Color{1, 1, 1, std::min(flash, 1.0f) * color.a});
  }
}

}  // namespace engine
