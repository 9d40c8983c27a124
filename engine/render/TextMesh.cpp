#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
TextMesh::TermResolver& Resolver() {
  static TextMesh::TermResolver r;
  return r;
}
constexpr int kMaxPixelSize = 1024;

Vec2 AnchorPivot(TextAnchor a) {
  int i = std::clamp(int(a), 0, 8);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};  // x from the left, y from the bottom
}
}  // namespace

void TextMesh::SetTermResolver(TermResolver resolver) { Resolver() = std::move(resolver); }
bool TextMesh::HasTermResolver() { return bool(Resolver()); }

std::string TextMesh::DisplayText() const {
  if (term.empty()) return text;
  if (!Resolver()) return term;
  std::string out = term;
  Engine::SafeCall("term lookup", this, [&] { out = Resolver()(term); });
  return out;
}

Vec2 TextMesh::LocalSize() const {
  RenderSystem* rs = RenderSystem::Get();
  std::string s = DisplayText();
  if (!rs || !rs->renderer() || s.empty() || !(characterSize > 0)) return {0, 0};
  // Measured at the natural zoom; glyph shapes scale closely enough.
  int px = std::clamp(int(std::lround(characterSize * SpriteRenderer::kPixelsPerUnit)), 1, kMaxPixelSize);
  int outline = int(std::lround(std::max(outlineWidth, 0.0f) * SpriteRenderer::kPixelsPerUnit));
  Vec2 m = rs->renderer()->Textures().MeasureText(fontStyle, px, s, 0, outline);
  return m * (characterSize / float(px));
}

void TextMesh::Draw(const RenderContext& ctx) {
  if (color.a <= 0 || !(characterSize > 0)) return;
  std::string s = DisplayText();
  if (s.empty()) return;
  Affine m = transform().WorldMatrix();
  float scale = std::sqrt(std::fabs(m.Determinant2D()));
  float pxf = characterSize * ctx.ppu * scale;
  if (!(pxf >= 1)) return;  // too small to read (or not finite)
  int px = std::min(int(std::lround(pxf)), kMaxPixelSize);
  int outline = int(std::lround(std::max(outlineWidth, 0.0f) * ctx.ppu * scale));
  // Without an outline the glyphs are white and tinted, so a colour tween reuses one texture.
  bool tinted = outline == 0;
  const Texture* tex = ctx.renderer->Textures().Text(fontStyle, px, s, tinted ? Color::White() : color, 0, outline,
                                                      outlineColor, alignment);
  if (!tex) return;
  // Texture pixels to local units: px pixels make characterSize.
  float k = characterSize / float(px);
  Vec2 size{float(tex->Width()) * k, float(tex->Height()) * k};
  Vec2 pivot = AnchorPivot(anchor);
  Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  Vec2 hi = lo + size;
  const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
  Vec2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = ctx.ToScreen(m.Point({local[i], 0}).xy());
  // Upright text at its own size lands on whole pixels, so the glyphs stay crisp.
  if (std::fabs(c[0].y - c[1].y) < 1e-3f && std::fabs(c[0].x - c[3].x) < 1e-3f && c[1].x > c[0].x) {
    Vec2 snap{std::round(c[0].x) - c[0].x, std::round(c[0].y) - c[0].y};
    for (Vec2& q : c) q += snap;
  }
  ctx.renderer->DrawTexturedQuad(tex, c, nullptr, tinted ? color : Color{1, 1, 1, color.a});
}

}  // namespace engine
