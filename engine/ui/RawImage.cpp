/*
 * Draws a run-time texture as a quad whose corners pass through the element's scale and rotation
 * and then to screen pixels, skipping the draw when the texture, area or alpha leaves nothing to
 * show.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::DrawUI(const UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  const Texture* tex = texture.get();
  if (!rt || !tex || !tex->Native()) return;
  Color tint = DrawColor(ctx);
  if (tint.a <= 0.001f) return;
  Rect r = rt->CanvasRect();
  if (r.w <= 0 || r.h <= 0) return;
  // Corners TL, TR, BR, BL (canvas y is up).
  Vec2 raw[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToScreen(rt->ApplyTransforms(raw[i]));
  const Rect u = uvRect;
  // Same corner order as raw; v grows downward, so the top-left corner takes (u.x, u.y).
  Vec2 uv[4] = {{u.x, u.y}, {u.x + u.w, u.y}, {u.x + u.w, u.y + u.h}, {u.x, u.y + u.h}};
  ctx.renderer->DrawTexturedQuad(tex, corners, uv, tint);
}

}  // namespace engine
