// Upright pictures at their own size are blended by the renderer itself on the offscreen frame: the
// pixels must be SDL's own (drawn here as triangles, which never take that path) within the few levels
// SDL's shortcut sums (a shift by 8 for a division by 255) stray from the rounded ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Blend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;

namespace {

// A picture with every kind of pixel: opaque, clear, and alphas in between, in runs and alone.
std::vector<uint8_t> Picture(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x * 9), p[1] = uint8_t(y * 13), p[2] = uint8_t(x * y);
      p[3] = y < 4 ? 255 : y < 8 ? 0 : uint8_t((x * 37 + y * 11) % 256);
    }
  return px;
}

// The frame under the picture: a gradient, partly translucent.
void Underlay(Renderer& r) {
  r.Clear(Color{0.1f, 0.2f, 0.3f, 1});
  for (int i = 0; i < 8; ++i) r.FillRect({float(i * 8), 0, 8, 64}, Color{i / 7.0f, 1 - i / 7.0f, 0.5f, 0.3f + i * 0.1f});
}

int WorstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 999;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

TEST(UprightBlend, MatchesSdlsBlendForEveryTintPlaceAndClip) {
  struct Case {
    const char* what;
    Rect at;  // the picture's place; its size is the picture's
    Color tint;
    Rect clip;  // w = 0: none
  };
  const int w = 37, h = 21;  // odd sizes: the four-pixel steps end in a tail
  const Case cases[] = {
      {"plain", {5, 7, w, h}, Color::White(), {}},
      {"faded", {5, 7, w, h}, Color{1, 1, 1, 0.5f}, {}},
      {"tinted", {5, 7, w, h}, Color{1, 0.5f, 0.25f, 0.8f}, {}},
      {"cut by the frame's edges", {-9, 50, w, h}, Color::White(), {}},
      {"clipped", {5, 7, w, h}, Color{0.8f, 1, 1, 1}, {10, 9, 20, 11}},
      {"wholly outside", {70, 70, w, h}, Color::White(), {}},
  };
  auto r = Renderer::CreateOffscreen(64, 64);
  ASSERT_TRUE(r);
  const std::vector<uint8_t> art = Picture(w, h);
  auto tex = Texture::FromRGBA(*r, art.data(), w, h);
  ASSERT_TRUE(tex);
  for (const Case& c : cases)
    for (const Texture* picture : std::vector<const Texture*>{tex.get(), nullptr}) {
      SCOPED_TRACE(std::string(c.what) + (picture ? "" : ", untextured fill"));
      auto draw = [&](bool ownBlend) {
        Underlay(*r);
        if (c.clip.w > 0) r->PushClip(c.clip);
        if (ownBlend) {
          r->DrawTexture(picture, c.at, c.tint);
        } else {
          const Rect a = c.at;
          const Vertex v[6] = {{{a.x, a.y}, c.tint, {0, 0}},          {{a.x + a.w, a.y}, c.tint, {1, 0}},
                               {{a.x + a.w, a.y + a.h}, c.tint, {1, 1}}, {{a.x, a.y}, c.tint, {0, 0}},
                               {{a.x + a.w, a.y + a.h}, c.tint, {1, 1}}, {{a.x, a.y + a.h}, c.tint, {0, 1}}};
          r->DrawTriangles(picture, v, 6, nullptr, 0);
        }
        if (c.clip.w > 0) r->PopClip();
        return r->ReadPixels();
      };
      const std::vector<uint8_t> sdl = draw(false), own = draw(true);
      EXPECT_LE(WorstDifference(sdl, own), 3);
      if (!picture) continue;
      // The region copy of the whole picture goes the same way.
      Underlay(*r);
      if (c.clip.w > 0) r->PushClip(c.clip);
      r->DrawTextureRegion(tex.get(), {0, 0, float(w), float(h)}, c.at, c.tint);
      if (c.clip.w > 0) r->PopClip();
      EXPECT_LE(WorstDifference(sdl, r->ReadPixels()), 3);
    }
}

// The loop itself against the rounded sums, on every source alpha and a spread of frame pixels.
TEST(UprightBlend, RowsBlendToTheRoundedSumsAtEveryAlpha) {
  std::vector<uint32_t> src, dst, want;
  const BlendTint tint{200, 255, 100, 180};
  for (uint32_t a = 0; a < 256; ++a) {
    const uint32_t s = a << 24 | (a * 3 % 256) << 16 | (255 - a) << 8 | (a * 7 % 256);
    const uint32_t d = ((a * 5) % 256) << 24 | (a * 11 % 256) << 16 | (a % 97) << 8 | (255 - a / 2);
    src.push_back(s);
    dst.push_back(d);
    auto ch = [](uint32_t p, int shift) { return double((p >> shift) & 0xff); };
    const double ea = ch(s, 24) * tint.a / 255.0 / 255.0;
    const double tr[3] = {tint.r / 255.0, tint.g / 255.0, tint.b / 255.0};
    uint32_t out = uint32_t(std::min(255l, std::lround(ea * 255 + ch(d, 24) * (1 - ea)))) << 24;
    for (int k = 0; k < 3; ++k) {
      const int shift = 16 - 8 * k;
      out |= uint32_t(std::lround(ch(s, shift) * tr[k] * ea + ch(d, shift) * (1 - ea))) << shift;
    }
    want.push_back(out);
  }
  BlendOver(dst.data(), int(dst.size()), src.data(), int(src.size()), int(src.size()), 1, tint);
  for (size_t i = 0; i < want.size(); ++i)
    for (int shift : {0, 8, 16, 24})
      EXPECT_LE(std::abs(int((dst[i] >> shift) & 0xff) - int((want[i] >> shift) & 0xff)), 1)
          << "alpha " << i << ", channel at bit " << shift;
}

TEST(UprightBlend, FillsBlendToTheRoundedSumsAtEveryAlpha) {
  for (uint32_t a = 0; a < 256; a += 5) {
    const BlendTint color{30, 200, 120, uint8_t(a)};
    std::vector<uint32_t> dst;
    for (uint32_t i = 0; i < 23; ++i) dst.push_back((i * 41 % 256) << 24 | (i * 11) << 16 | (255 - i * 7) << 8 | i * 3);
    const std::vector<uint32_t> before = dst;
    FillOver(dst.data(), int(dst.size()), int(dst.size()), 1, color);
    for (size_t i = 0; i < dst.size(); ++i) {
      const double ea = a / 255.0;
      const double c[4] = {color.b * ea + (before[i] & 0xff) * (1 - ea), color.g * ea + ((before[i] >> 8) & 0xff) * (1 - ea),
                           color.r * ea + ((before[i] >> 16) & 0xff) * (1 - ea), a + (before[i] >> 24) * (1 - ea)};
      for (int k = 0; k < 4; ++k)
        EXPECT_LE(std::abs(int((dst[i] >> (8 * k)) & 0xff) - int(std::lround(c[k]))), 1) << "alpha " << a << ", pixel " << i;
    }
  }
}

}  // namespace
