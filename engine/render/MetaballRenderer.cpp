#include "engine/render/MetaballRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

MetaballRenderer::MetaballRenderer() = default;
MetaballRenderer::~MetaballRenderer() = default;

void MetaballRenderer::Draw(const RenderContext& ctx) {
  if (!ctx.renderer || circles.empty()) return;
  const int W = ctx.renderer->Width(), H = ctx.renderer->Height();
  screen_.clear();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const MetaballCircle& c : circles) {
    MetaballCircle s{ctx.ToScreen(c.center), c.radius * ctx.ppu, c.kind};
    if (!std::isfinite(s.center.x) || !std::isfinite(s.center.y) || !(s.radius > 0) || !std::isfinite(s.radius))
      continue;
    const float reach = s.radius * MetaballRasterizer::kReach + 12;  // room for the glow
    x0 = std::min(x0, s.center.x - reach);
    y0 = std::min(y0, s.center.y - reach);
    x1 = std::max(x1, s.center.x + reach);
    y1 = std::max(y1, s.center.y + reach);
    screen_.push_back(s);
  }
  const int bx0 = int(std::floor(std::clamp(x0, 0.0f, float(W)))), by0 = int(std::floor(std::clamp(y0, 0.0f, float(H))));
  const int bx1 = int(std::ceil(std::clamp(x1, 0.0f, float(W)))), by1 = int(std::ceil(std::clamp(y1, 0.0f, float(H))));
  if (screen_.empty() || bx1 <= bx0 || by1 <= by0) return;
  // The layer grows in steps of kStep pixels and is drawn partly, so a moving liquid reuses one buffer and
  // one texture instead of making new ones every frame.
  constexpr int kStep = 128;
  const int w = bx1 - bx0, h = by1 - by0;
  // It never shrinks (but to fit a smaller screen): a pool that spreads and gathers again keeps its buffer.
  const int lw = std::min(W, std::max(layer_.w, (w + kStep - 1) / kStep * kStep));
  const int lh = std::min(H, std::max(layer_.h, (h + kStep - 1) / kStep * kStep));
  const int ox = std::min(bx0, W - lw), oy = std::min(by0, H - lh);
  for (MetaballCircle& s : screen_) s.center = {s.center.x - ox, s.center.y - oy};
  if (layer_.w != lw || layer_.h != lh) {
    layer_ = PixelImage(lw, lh);
    texture_.reset();
  }
  raster_.Draw(layer_, screen_, styles, float(Time::time()));
  origin_ = {float(ox), float(oy)};
  if (!texture_ || !texture_->Native() || !texture_->Update(layer_.rgba.data()))
    texture_ = Texture::FromRGBA(*ctx.renderer, layer_.rgba.data(), layer_.w, layer_.h, false);
  if (texture_)
    ctx.renderer->DrawTextureRegion(texture_.get(), {0, 0, float(lw), float(lh)},
                                    {float(ox), float(oy), float(lw), float(lh)});
}

}  // namespace engine
