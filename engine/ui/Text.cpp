#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Looked up on each call and not cached, which is how a language change reaches the screen.
std::string Text::Displayed() const { return term.empty() ? text : Localization::Get(term); }

namespace {
FontStyle StyleOf(TextFont f) { return f == TextFont::Bold ? FontStyle::Bold : FontStyle::Regular; }
float g_smallTextScale = 1;
}  // namespace

void Text::SetSmallTextScale(float scale) { g_smallTextScale = std::max(1.0f, scale); }
float Text::SmallTextScale() { return g_smallTextScale; }
float Text::ShownFontSize() const { return font == TextFont::Regular ? fontSize * g_smallTextScale : fontSize; }

Vec2 Text::MeasureLine(const std::string& s) const {
  RenderSystem* rs = RenderSystem::Get();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (s.empty() || !rs || !rs->renderer() || !canvas) return {0, 0};
  Vec3 sc = transform().lossyScale();
  float k = canvas->ScaleFactor() * std::max(0.05f, std::fabs(sc.y));
  int px = std::max(4, int(std::lround(ShownFontSize() * k)));
  int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * k))) : 0;
  Vec2 m = rs->renderer()->Textures().MeasureText(StyleOf(font), px, s, 0, outlinePx);
  return m / k;
}

void Text::DrawUI(const UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::string s = Displayed();
  if (s.empty()) return;
  Color tint = DrawColor(ctx);
  if (tint.a <= 0.001f) return;
  Rect r = rt->CanvasRect();
  // Rasterize at the on-screen size so text stays sharp when the canvas scales.
  Vec3 sc = transform().lossyScale();
  float k = ctx.scale * std::max(0.05f, std::fabs(sc.y));
  const int basePx = std::max(4, int(std::lround(fontSize * k)));
  int px = std::max(4, int(std::lround(ShownFontSize() * k)));
  int wrapPx = wrap ? std::max(1, int(r.w * k)) : 0;
  int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * k))) : 0;
  FontStyle style = StyleOf(font);
  HAlign lineAlign = hAlign == TextHAlign::Left ? HAlign::Left : hAlign == TextHAlign::Right ? HAlign::Right : HAlign::Center;
  // The colour goes into the glyphs so the outline keeps its own; only the alpha is a tint.
  auto render = [&](int size) {
    return ctx.renderer->Textures().Text(style, size, s, Color{tint.r, tint.g, tint.b, 1}, wrapPx, outlinePx,
                                         outlineColor, lineAlign);
  };
  const Texture* tex = render(px);
  if (!tex) return;
  // A text larger than its box shrinks to fit, down to half the authored size: a line wider than its box,
  // or a wrapped text that breaks into more lines than its box holds (a longer language); an enlarged
  // text gives back its growth first.
  const float boxW = r.w * k, boxH = r.h * k;
  bool brokenUp = false;
  if (wrap && float(tex->Height()) > boxH + 1) {
    const Vec2 line = ctx.renderer->Textures().MeasureText(style, px, s, 0, outlinePx);
    brokenUp = line.y > 0 && float(tex->Height()) > line.y * 1.4f;
  }
  for (int tries = 0; tries < 4; ++tries) {
    const bool tooWide = !wrap && float(tex->Width()) > boxW + 1;
    const bool tooTall = (brokenUp || px > basePx) && float(tex->Height()) > boxH + 1;
    if (!tooWide && !tooTall) break;
    float f = 1;
    if (tooWide) f = std::min(f, boxW / float(tex->Width()));
    if (tooTall) f = std::min(f, std::sqrt(boxH / float(tex->Height())));
    int next = std::min(px - 1, int(float(px) * f));
    next = std::max(next, tooWide || brokenUp ? std::max(4, basePx / 2) : basePx);
    if (next >= px) break;
    const Texture* smaller = render(next);
    if (!smaller) break;
    tex = smaller;
    px = next;
  }
  // Texture size back in canvas units.
  float w = float(tex->Width()) / k, h = float(tex->Height()) / k;
  float x = r.x, y = r.y;
  switch (hAlign) {
    case TextHAlign::Left: break;
    case TextHAlign::Center: x += (r.w - w) / 2; break;
    case TextHAlign::Right: x += r.w - w; break;
  }
  switch (vAlign) {
    case TextVAlign::Top: y += r.h - h; break;
    case TextVAlign::Middle: y += (r.h - h) / 2; break;
    case TextVAlign::Bottom: break;
  }
  Vec2 raw[4] = {{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToScreen(rt->ApplyTransforms(raw[i]));
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ctx.renderer->DrawTexturedQuad(tex, corners, uv, Color{1, 1, 1, tint.a});
}

}  // namespace engine
