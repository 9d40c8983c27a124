/*
 * Draws a picture as a textured quad fitted into the component's rect. SetPicture just stores the
 * pixels; the texture is made at the next DrawUI, where a renderer is at hand.
 */
#include "game/promo/VellPictureView.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

VellPictureView::VellPictureView() = default;
VellPictureView::~VellPictureView() = default;

void VellPictureView::SetPicture(const engine::PixelImage& image) {
  image_ = image;
  texture_.reset();
  dirty_ = true;
}

void VellPictureView::DrawUI(const engine::UIDrawContext& ctx) {
  engine::RectTransform* rt = rectTransform();
  if (!rt || image_.Empty()) return;
  if (dirty_ || !texture_) {
    texture_ = engine::Texture::FromRGBA(*ctx.renderer, image_.rgba.data(), image_.w, image_.h);
    dirty_ = false;
  }
  if (!texture_) return;
  engine::Rect r = rt->CanvasRect();
  if (r.w <= 0 || r.h <= 0) return;
  // Fitted inside the rect, keeping the picture's shape.
  const float a = float(image_.w) / float(image_.h);
  // A 200 x 100 rect with a square picture has 2 > 1, so the width becomes 100 and x moves by 50.
  if (r.w / r.h > a) {
    const float w = r.h * a;
    r.x += (r.w - w) * 0.5f;
    r.w = w;
  } else {
    const float h = r.w / a;
    r.y += (r.h - h) * 0.5f;
    r.h = h;
  }
  engine::Vec2 raw[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
  engine::Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToScreen(rt->ApplyTransforms(raw[i]));
  // Paired by index with `raw`: the image's first row goes to the r.y + r.h edge.
  engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ctx.renderer->DrawTexturedQuad(texture_.get(), corners, uv, DrawColor(ctx));
}

}  // namespace game
