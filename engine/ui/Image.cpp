/*
 * Draws one UI picture by building a rectangle in canvas units and handing its screen corners to
 * the renderer. The rectangle is first narrowed to the sprite's aspect, then trimmed by a linear
 * fill, and only then transformed and converted to pixels. The path chosen last depends on the
 * type: solid, sliced, radial or plain textured quad.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::DrawUI(const UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color tint = DrawColor(ctx);
  if (tint.a <= 0.001f) return;
  Rect r = rt->CanvasRect();
  if (r.w <= 0 || r.h <= 0) return;

  Vec2 natural{0, 0};
  if (!sprite.empty()) natural = ctx.renderer->Textures().SvgNaturalSize(sprite);
  if (preserveAspect && natural.x > 0 && natural.y > 0) {
    float a = natural.x / natural.y;
    // A 100 x 50 sprite has a = 2. In a 300 x 100 rectangle the width shrinks to 200, and with
    // pivot.x 0.5 the rectangle moves right by 50.
    if (r.w / r.h > a) {
      float w = r.h * a;
      r.x += (r.w - w) * rt->pivot.x;
      r.w = w;
    } else {
      float h = r.w / a;
      r.y += (r.h - h) * rt->pivot.y;
      r.h = h;
    }
  }

  // Corners and uvs in the order TL, TR, BR, BL; a fill trims them.
  float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;  // fractions of the rect kept (y from the bottom)
  if (type == ImageType::Filled && fillMethod != FillMethod::Radial360) {
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      // With amount 0.25 and origin 1, x0 becomes 0.75, keeping the rightmost quarter.
      if (fillOrigin == 1) x0 = 1 - amount; else x1 = amount;
    } else {
      if (fillOrigin == 1) y0 = 1 - amount; else y1 = amount;
    }
  }
  Vec2 raw[4] = {{r.x + x0 * r.w, r.y + y1 * r.h}, {r.x + x1 * r.w, r.y + y1 * r.h},
                 {r.x + x1 * r.w, r.y + y0 * r.h}, {r.x + x0 * r.w, r.y + y0 * r.h}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToScreen(rt->ApplyTransforms(raw[i]));

  bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360;
  if (sprite.empty()) {
    // No picture: a solid rectangle (or pie) of the colour.
    if (radial)
      ctx.renderer->DrawRadialFill(nullptr, corners, tint, amount, fillClockwise);
    else
      ctx.renderer->FillQuad(corners, tint);
    return;
  }
  // Dividing by the kept fraction recovers the unfilled size: 50 pixels at a quarter fill ask for
  // a 200-pixel texture, so the requested size stays the same as a bar fills.
  float pxW = Vec2::Distance(corners[0], corners[1]) / std::max(1e-3f, x1 - x0);
  float pxH = Vec2::Distance(corners[1], corners[2]) / std::max(1e-3f, y1 - y0);
  if (pxW < 0.5f || pxH < 0.5f) return;
  const Texture* tex = ctx.renderer->Textures().Svg(sprite, int(std::ceil(pxW)), int(std::ceil(pxH)), greyScale);
  if (!tex) return;

  if (type == ImageType::Sliced && sliceBorder > 0) {
    float texScale = natural.x > 0 ? float(tex->Width()) / natural.x : 1;
    // Borders grow with the element's own scale (a pressed button) like the rest of it.
    float nodeScale = r.w > 0 ? Vec2::Distance(corners[0], corners[1]) / (r.w * ctx.scale) : 1;
    // The first border is in texture pixels, the second in screen pixels: 20 units at scale 0.5 on
    // an element shrunk to 0.9 give 9.
    ctx.renderer->DrawSliced(tex, sliceBorder * texScale, sliceBorder * ctx.scale * nodeScale, corners, tint);
    return;
  }
  if (radial) {
    if (amount <= 0) return;
    ctx.renderer->DrawRadialFill(tex, corners, tint, amount, fillClockwise);
    return;
  }
  // The uvs are trimmed by the same fractions as the corners, so a fill reveals the picture
  // instead of squeezing it. v runs down from the top, hence 1 - y.
  Vec2 uv[4] = {{x0, 1 - y1}, {x1, 1 - y1}, {x1, 1 - y0}, {x0, 1 - y0}};
  ctx.renderer->DrawTexturedQuad(tex, corners, uv, tint);
}

}  // namespace engine
