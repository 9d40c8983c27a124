#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Color kRedC{1, 0, 0, 1};

class Draw : public OffscreenTest {
 protected:
  void Corners(Rect rc, Vec2 out[4]) {
    out[0] = {rc.x, rc.y};
    out[1] = {rc.x + rc.w, rc.y};
    out[2] = {rc.x + rc.w, rc.y + rc.h};
    out[3] = {rc.x, rc.y + rc.h};
  }
  // 8x8 picture of four squares: red, green / white, blue (top row first), drawn without filtering.
  // (SDL's software triangle blitter misplaces texels of 2x2 pictures; real art is never that small.)
  std::unique_ptr<Texture> Quadrants() {
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}};
    std::vector<uint8_t> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) std::copy_n(colours[(y / 4) * 2 + x / 4], 4, &px[size_t(y * 8 + x) * 4]);
    return Texture::FromRGBA(*r, px.data(), 8, 8, false);
  }
};

TEST_F(Draw, FilledShapesReadBack) {
  r->FillRect({10, 10, 20, 20}, kRedC);
  EXPECT_TRUE(Near(At(15, 15), kRed));
  EXPECT_TRUE(Near(At(11, 28), kRed));
  EXPECT_TRUE(Near(At(5, 5), kBlack));
  EXPECT_TRUE(Near(At(35, 35), kBlack));

  // A diamond: its centre is filled, the corners of its bounding box are not.
  Vec2 diamond[4] = {{48, 34}, {62, 48}, {48, 62}, {34, 48}};
  r->FillQuad(diamond, Color{0, 1, 0, 1});
  EXPECT_TRUE(Near(At(48, 48), kGreen));
  EXPECT_TRUE(Near(At(36, 36), kBlack));
  EXPECT_TRUE(Near(At(60, 60), kBlack));

  // Half-transparent white over black is mid grey.
  r->FillRect({0, 40, 8, 8}, Color{1, 1, 1, 0.5f});
  EXPECT_TRUE(Near(At(4, 44), {128, 128, 128, 255}, 4));
}

TEST_F(Draw, TexturedQuadFollowsCornersAndUv) {
  auto tex = Quadrants();
  ASSERT_TRUE(tex);
  ASSERT_EQ(tex->Width(), 8);
  const Px R = kRed, G = kGreen, W = kWhite, B = kBlue;
  struct Case {
    const char* name;
    Vec2 corners[4];
    Vec2 uv[4];
    Px tl, tr, br, bl;  // colours seen in the screen quadrants
  };
  const Case cases[] = {
      {"upright", {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, R, G, B, W},
      {"flip x", {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, G, R, W, B},
      {"flip y", {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, W, B, G, R},
      // Picture turned a quarter clockwise: its top-left corner is now at the screen's top-right.
      {"rotate 90 cw", {{64, 0}, {64, 64}, {0, 64}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, W, R, G, B},
      {"rotate 180", {{64, 64}, {0, 64}, {0, 0}, {64, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, B, W, R, G},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r->Clear(Color::Black());
    r->DrawTexturedQuad(tex.get(), c.corners, c.uv, Color::White());
    EXPECT_TRUE(Near(At(16, 16), c.tl));
    EXPECT_TRUE(Near(At(48, 16), c.tr));
    EXPECT_TRUE(Near(At(48, 48), c.br));
    EXPECT_TRUE(Near(At(16, 48), c.bl));
  }

  // 45 degrees: a diamond; each picture quadrant sits on its own side, the box corners stay empty.
  r->Clear(Color::Black());
  Vec2 diamond[4] = {{32, 2}, {62, 32}, {32, 62}, {2, 32}};
  r->DrawTexturedQuad(tex.get(), diamond, nullptr, Color::White());
  EXPECT_TRUE(Near(At(32, 17), R));
  EXPECT_TRUE(Near(At(47, 32), G));
  EXPECT_TRUE(Near(At(32, 47), B));
  EXPECT_TRUE(Near(At(17, 32), W));
  EXPECT_TRUE(Near(At(3, 3), kBlack));

  // The tint multiplies the picture.
  r->Clear(Color::Black());
  r->DrawTexture(tex.get(), Full(), Color{0, 1, 1, 1});
  EXPECT_TRUE(Near(At(16, 16), kBlack));
  EXPECT_TRUE(Near(At(16, 48), {0, 255, 255, 255}));
}

// A quad a million pixels across is cut to the target before the rasterizer sees it (which would
// otherwise work over the whole quad): the visible part keeps its texture mapping.
TEST_F(Draw, HugeQuadsAreCutToTheTargetKeepingTheirPicture) {
  // The four quadrant colours on 256 x 256 texels: the blitter places cut corners to the texel, so the
  // visible part must span a few of them.
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}};
  std::vector<uint8_t> px(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) std::copy_n(colours[(y / 128) * 2 + x / 128], 4, &px[size_t(y * 256 + x) * 4]);
  auto tex = Texture::FromRGBA(*r, px.data(), 256, 256, false);
  ASSERT_TRUE(tex);
  const float big = 2000;  // far outside the target: cut
  struct Case {
    const char* name;
    Vec2 corners[4];
  };
  const Case cases[] = {
      {"upright", {{32 - big, 32 - big}, {32 + big, 32 - big}, {32 + big, 32 + big}, {32 - big, 32 + big}}},
      {"diamond", {{32, 32 - 2 * big}, {32 + 2 * big, 32}, {32, 32 + 2 * big}, {32 - 2 * big, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r->Clear(Color::Black());
    r->DrawTexturedQuad(tex.get(), c.corners, nullptr, Color::White());
    // The picture's centre sits on the screen's: one quadrant colour in each screen quadrant.
    const Px seen[4] = {At(16, 16), At(48, 16), At(48, 48), At(16, 48)};
    for (const Px& p : seen) EXPECT_FALSE(Near(p, kBlack)) << p;
    if (std::string(c.name) == "upright") {
      EXPECT_TRUE(Near(seen[0], kRed));
      EXPECT_TRUE(Near(seen[1], kGreen));
      EXPECT_TRUE(Near(seen[2], kBlue));
      EXPECT_TRUE(Near(seen[3], kWhite));
    }
  }
  r->Clear(Color::Black());
  const float huge = 1e6f;
  Vec2 fill[4] = {{-huge, -huge}, {huge, -huge}, {huge, huge}, {-huge, huge}};
  r->FillQuad(fill, kRedC);
  EXPECT_TRUE(Near(At(1, 1), kRed));
  EXPECT_TRUE(Near(At(62, 62), kRed));
}

// Big textured triangles on a phone-sized target: the software rasterizer multiplies a triangle's area
// by its texel coordinates in 32 bits, so a screen-filling sprite of a wide picture used to read far
// outside the texture. Every pixel must still show the band of the picture it lies on.
TEST(DrawLarge, ScreenFillingPicturesKeepTheirTexelsWhereverTheyAreCut) {
  constexpr int kW = 540, kH = 960;
  auto r = Renderer::CreateOffscreen(kW, kH);
  ASSERT_TRUE(r);
  // 2048 x 8 texels in four bands across: red, green, blue, white.
  const uint8_t bands[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  constexpr int kTexW = 2048, kTexH = 8;
  std::vector<uint8_t> px(size_t(kTexW) * kTexH * 4);
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) std::copy_n(bands[x * 4 / kTexW], 4, &px[size_t(y * kTexW + x) * 4]);
  auto tex = Texture::FromRGBA(*r, px.data(), kTexW, kTexH, false);
  ASSERT_TRUE(tex);
  struct Case {
    const char* name;
    float degrees, w, h;  // a picture of w x h pixels turned about the target's centre
    bool mirrored = false;  // left and right corners swapped
  };
  const Case cases[] = {
      {"upright, over the screen", 0, 1200, 1400},
      {"mirrored, over the screen", 0, 1200, 1400, true},
      {"turned, over the screen", 3, 1200, 1400},
      {"turned, reaching far past the screen", 30, 8000, 9000},
  };
  const Vec2 centre{kW / 2.0f, kH / 2.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float a = c.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    auto turn = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    const float side = c.mirrored ? -1 : 1;
    const Vec2 corners[4] = {turn(-side * c.w / 2, -c.h / 2), turn(side * c.w / 2, -c.h / 2),
                             turn(side * c.w / 2, c.h / 2), turn(-side * c.w / 2, c.h / 2)};
    r->Clear(Color::Black());
    r->DrawTexturedQuad(tex.get(), corners, nullptr, Color::White());
    const std::vector<uint8_t> shot = r->ReadPixels();
    ASSERT_EQ(shot.size(), size_t(kW) * kH * 4);
    int checked = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < kH; y += 5)
      for (int x = 0; x < kW; x += 5) {
        // Where the pixel centre lies across the picture, 0..4 over the four bands.
        const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
        const float across = ((dx * cs + dy * sn) / c.w + 0.5f) * 4;
        const float into = across - std::floor(across);
        if (across < 0 || across >= 4 || into < 0.05f || into > 0.95f) continue;  // off it, or near a band edge
        ++checked;
        const uint8_t* want = bands[c.mirrored ? 3 - int(across) : int(across)];
        const Px got = PixelAt(shot, kW, x, y);
        if (!Near(got, {want[0], want[1], want[2], want[3]})) {
          if (!wrong++) first = std::to_string(x) + "," + std::to_string(y);
        }
      }
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels, first at " << first;
  }
}

TEST_F(Draw, NineSliceKeepsCornersUnscaled) {
  // 12x12: 3-pixel red corners, green edges, blue middle.
  std::vector<uint8_t> px(12 * 12 * 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool ex = x < 3 || x >= 9, ey = y < 3 || y >= 9;
      uint8_t* p = &px[size_t(y * 12 + x) * 4];
      p[0] = ex && ey ? 255 : 0;
      p[1] = ex != ey ? 255 : 0;
      p[2] = !ex && !ey ? 255 : 0;
      p[3] = 255;
    }
  auto tex = Texture::FromRGBA(*r, px.data(), 12, 12, false);
  ASSERT_TRUE(tex);
  Vec2 q[4];
  Corners({2, 2, 60, 30}, q);  // wide: a plain stretch would make the corners 5x wider
  r->DrawSliced(tex.get(), 3.0f, 6.0f, q, Color::White());
  EXPECT_TRUE(Near(At(4, 4), kRed));     // top-left corner, 6 px
  EXPECT_TRUE(Near(At(59, 29), kRed));   // bottom-right corner
  EXPECT_TRUE(Near(At(12, 4), kGreen));  // top edge, just past the corner
  EXPECT_TRUE(Near(At(4, 17), kGreen));  // left edge
  EXPECT_TRUE(Near(At(32, 17), kBlue));  // middle
  EXPECT_TRUE(Near(At(32, 40), kBlack)); // nothing below the quad

  // Borders wider than the quad shrink to fit instead of folding over.
  r->Clear(Color::Black());
  Corners({10, 40, 20, 20}, q);
  r->DrawSliced(tex.get(), SliceBorders::All(3), SliceBorders{15, 15, 15, 15}, q, Color::White());
  EXPECT_TRUE(Near(At(12, 42), kRed));
  EXPECT_TRUE(Near(At(27, 57), kRed));
  EXPECT_TRUE(Near(At(35, 50), kBlack));
}

TEST_F(Draw, NineSliceHasNoSeamsAtFractionalPlaces) {
  // A plain white picture: any dark pixel inside the quad is a gap between two of its nine pieces.
  std::vector<uint8_t> px(16 * 16 * 4, 255);
  auto tex = Texture::FromRGBA(*r, px.data(), 16, 16, false);
  ASSERT_TRUE(tex);
  struct Case {
    Rect rc;
    float texBorder, pxBorder;
  };
  // Places and borders that scaled UI lands on (720 and 800 pixel wide windows): none are whole pixels.
  const Case cases[] = {{{2.6f, 3.4f, 45.3f, 21.7f}, 5, 6.67f},
                        {{1.33f, 30.5f, 60.1f, 30.2f}, 4, 8.9f},
                        {{10.7f, 10.7f, 40.6f, 40.6f}, 6, 3.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rc.x << "," << c.rc.y << " " << c.rc.w << "x" << c.rc.h);
    r->Clear(Color::Black());
    Vec2 q[4];
    Corners(c.rc, q);
    r->DrawSliced(tex.get(), c.texBorder, c.pxBorder, q, Color::White());
    auto shot = r->ReadPixels();
    int x0 = int(std::ceil(c.rc.x)) + 1, x1 = int(std::floor(c.rc.x + c.rc.w)) - 2;
    int y0 = int(std::ceil(c.rc.y)) + 1, y1 = int(std::floor(c.rc.y + c.rc.h)) - 2;
    int dark = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (PixelAt(shot, r->Width(), x, y).r < 200) ++dark;
    EXPECT_EQ(dark, 0) << "dark pixels inside the sliced quad";
  }
}

TEST_F(Draw, LinearFillCoversItsShare) {
  struct Case {
    FillOrigin origin;
    float amount;
    Vec2 lit, dark;
  };
  const Case cases[] = {
      {FillOrigin::Left, 0.5f, {10, 32}, {42, 32}},   {FillOrigin::Right, 0.5f, {42, 32}, {10, 32}},
      {FillOrigin::Top, 0.5f, {32, 10}, {32, 42}},    {FillOrigin::Bottom, 0.5f, {32, 42}, {32, 10}},
      {FillOrigin::Left, 0.25f, {8, 32}, {24, 32}},   {FillOrigin::Left, 1.5f, {62, 32}, {-1, -1}},
  };
  Vec2 q[4];
  Corners(Full(), q);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.origin) * 10 + c.amount);
    r->Clear(Color::Black());
    r->DrawFilled(nullptr, q, Color::White(), c.amount, c.origin);
    EXPECT_TRUE(Near(At(int(c.lit.x), int(c.lit.y)), kWhite));
    if (c.dark.x >= 0) {
      EXPECT_TRUE(Near(At(int(c.dark.x), int(c.dark.y)), kBlack));
    }
  }
  r->Clear(Color::Black());
  r->DrawFilled(nullptr, q, Color::White(), 0, FillOrigin::Left);
  EXPECT_TRUE(Near(At(1, 32), kBlack));
}

TEST_F(Draw, RadialFillSweepsFromTheTop) {
  struct Case {
    float amount;
    bool clockwise;
    bool tl, tr, br, bl;  // quadrant centres lit
  };
  const Case cases[] = {
      {0.25f, true, false, true, false, false},  {0.25f, false, true, false, false, false},
      {0.5f, true, false, true, true, false},    {0.75f, true, false, true, true, true},
      {0.75f, false, true, false, true, true},   {1.0f, true, true, true, true, true},
      {0.0f, true, false, false, false, false},
  };
  Vec2 q[4];
  Corners(Full(), q);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << (c.clockwise ? " cw" : " ccw"));
    r->Clear(Color::Black());
    r->DrawRadialFill(nullptr, q, Color::White(), c.amount, c.clockwise);
    EXPECT_TRUE(Near(At(48, 16), c.tr ? kWhite : kBlack));
    EXPECT_TRUE(Near(At(16, 16), c.tl ? kWhite : kBlack));
    EXPECT_TRUE(Near(At(48, 48), c.br ? kWhite : kBlack));
    EXPECT_TRUE(Near(At(16, 48), c.bl ? kWhite : kBlack));
  }
  // An eighth stops at the top-right corner's diagonal.
  r->Clear(Color::Black());
  r->DrawRadialFill(nullptr, q, Color::White(), 0.125f, true);
  EXPECT_TRUE(Near(At(40, 8), kWhite));
  EXPECT_TRUE(Near(At(56, 24), kBlack));
}

TEST_F(Draw, ClipsNestAsIntersections) {
  r->PushClip({0, 0, 32, 64});
  r->PushClip({16, 0, 48, 32});
  r->FillRect(Full(), kRedC);
  EXPECT_TRUE(Near(At(24, 16), kRed));
  EXPECT_TRUE(Near(At(8, 16), kBlack));
  EXPECT_TRUE(Near(At(40, 16), kBlack));
  EXPECT_TRUE(Near(At(24, 48), kBlack));

  r->PopClip();
  r->FillRect({0, 40, 64, 24}, Color{0, 1, 0, 1});
  EXPECT_TRUE(Near(At(8, 48), kGreen));
  EXPECT_TRUE(Near(At(48, 48), kBlack));

  // Disjoint: nothing at all gets through.
  r->PushClip({40, 0, 10, 10});
  r->FillRect(Full(), Color::White());
  EXPECT_TRUE(Near(At(45, 5), kBlack));
  EXPECT_TRUE(Near(At(5, 5), kBlack));
  r->PopClip();
  r->PopClip();

  r->FillRect({40, 0, 24, 8}, Color::White());
  EXPECT_TRUE(Near(At(50, 4), kWhite));

  LogCapture log;
  r->PopClip();  // unbalanced: logged, ignored
  EXPECT_EQ(log.Count("[Render]"), 1u);
  r->FillRect({0, 60, 4, 4}, Color::White());
  EXPECT_TRUE(Near(At(1, 61), kWhite));
}

TEST_F(Draw, AdditiveBlendAddsLight) {
  r->Clear(Color{100 / 255.0f, 0, 0, 1});
  r->SetBlendMode(BlendMode::Add);
  r->FillRect({0, 0, 32, 64}, Color{0, 100 / 255.0f, 0, 1});
  auto tex = Quadrants();
  r->DrawTexture(tex.get(), {32, 0, 32, 64}, Color::White());
  Vec2 tri[4] = {{0, 40}, {24, 40}, {0, 64}, {0, 64}};  // not a rectangle: the triangle path
  r->FillQuad(tri, Color{0, 0, 100 / 255.0f, 1});
  r->SetBlendMode(BlendMode::Normal);
  EXPECT_TRUE(Near(At(16, 16), {100, 100, 0, 255}));
  EXPECT_TRUE(Near(At(4, 44), {100, 100, 100, 255}));
  EXPECT_TRUE(Near(At(40, 8), {255, 0, 0, 255}));  // red + red saturates
  EXPECT_TRUE(Near(At(56, 8), {100, 255, 0, 255}));
  r->FillRect({0, 0, 8, 8}, Color{0, 0, 1, 1});
  EXPECT_TRUE(Near(At(4, 4), kBlue));  // normal again
}

TEST_F(Draw, LinesAndCircles) {
  Vec2 line[3] = {{8, 10}, {56, 10}, {56, 10}};  // the repeated end point must not break it
  r->DrawPolyline(line, 3, 6, Color::White(), false);
  EXPECT_TRUE(Near(At(32, 10), kWhite));
  EXPECT_TRUE(Near(At(32, 8), kWhite));
  EXPECT_TRUE(Near(At(32, 15), kBlack));
  EXPECT_TRUE(Near(At(4, 10), kBlack));

  Vec2 square[4] = {{16, 24}, {48, 24}, {48, 56}, {16, 56}};
  r->DrawPolyline(square, 4, 4, Color{0, 1, 0, 1}, true);
  EXPECT_TRUE(Near(At(16, 40), kGreen));  // the closing edge exists
  EXPECT_TRUE(Near(At(32, 56), kGreen));
  EXPECT_TRUE(Near(At(15, 23), kGreen));  // mitred corner, not notched
  EXPECT_TRUE(Near(At(32, 40), kBlack));  // hollow

  r->Clear(Color::Black());
  r->FillCircle({32, 32}, 10, Color::White());
  EXPECT_TRUE(Near(At(32, 32), kWhite));
  EXPECT_TRUE(Near(At(40, 32), kWhite));
  EXPECT_TRUE(Near(At(32, 24), kWhite));
  EXPECT_TRUE(Near(At(41, 41), kBlack));
  EXPECT_TRUE(Near(At(32, 45), kBlack));

  // Degenerate input draws nothing and does not crash.
  r->Clear(Color::Black());
  r->DrawPolyline(line, 1, 6, Color::White(), false);
  r->DrawPolyline(line, 2, 0, Color::White(), false);
  r->DrawPolyline(nullptr, 5, 3, Color::White(), true);
  r->FillCircle({32, 32}, 0, Color::White());
  EXPECT_TRUE(Near(At(32, 10), kBlack));
  EXPECT_TRUE(Near(At(32, 32), kBlack));
}

TEST_F(Draw, TrianglesCheckTheirInput) {
  Vertex v[4] = {{{0, 0}, Color{1, 0, 0, 1}, {}},
                 {{32, 0}, Color{1, 0, 0, 1}, {}},
                 {{0, 32}, Color{1, 0, 0, 1}, {}},
                 {{NAN, 5}, Color::White(), {}}};
  LogCapture log;
  int bad[3] = {0, 1, 7};
  r->DrawTriangles(nullptr, v, 3, bad, 3);
  EXPECT_TRUE(Near(At(4, 4), kBlack));
  r->DrawTriangles(nullptr, v + 1, 3, nullptr, 0);  // contains a NaN
  EXPECT_TRUE(Near(At(20, 4), kBlack));
  EXPECT_EQ(log.Count("[Render]"), 2u);

  r->DrawTriangles(nullptr, v, 3, nullptr, 0);  // no indices: plain triangle list
  EXPECT_TRUE(Near(At(4, 4), kRed));
  EXPECT_TRUE(Near(At(28, 28), kBlack));
}

TEST_F(Draw, RenderTargetsDrawAndCompose) {
  auto target = r->CreateTarget(16, 16);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->IsTarget());
  r->PushClip({0, 0, 8, 8});  // the screen's clip does not follow into the target
  r->SetTarget(target.get());
  EXPECT_EQ(r->Target(), target.get());
  r->FillRect({0, 0, 16, 16}, Color{0, 0, 1, 1});
  r->SetTarget(nullptr);
  r->PopClip();
  r->DrawTexture(target.get(), {32, 32, 32, 32});
  EXPECT_TRUE(Near(At(60, 60), kBlue));
  EXPECT_TRUE(Near(At(40, 40), kBlue));
  EXPECT_TRUE(Near(At(10, 10), kBlack));

  // A fresh target is transparent: drawing it changes nothing.
  auto empty = r->CreateTarget(8, 8);
  r->DrawTexture(empty.get(), {0, 0, 8, 8});
  EXPECT_TRUE(Near(At(4, 4), kBlack));

  LogCapture log;
  auto plain = Quadrants();
  r->SetTarget(plain.get());  // not a target: ignored
  EXPECT_EQ(r->Target(), nullptr);
  EXPECT_EQ(log.Count("[Render]"), 1u);
  EXPECT_FALSE(r->CreateTarget(0, 5));
}

TEST_F(Draw, SnapshotsAndRegionCopiesArePixelExact) { CheckSnapshotsAndRegionCopies(*r); }

TEST_F(Draw, TexturesSurviveTheirRenderer) {
  auto tex = Quadrants();
  ASSERT_TRUE(tex && tex->Native());
  r.reset();
  EXPECT_EQ(tex->Native(), nullptr);
  tex.reset();  // must not touch the destroyed SDL renderer
}

TEST(RendererCreate, OffscreenNeedsNoVideo) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  auto r = Renderer::CreateOffscreen(40, 30);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->IsWindowed());
  EXPECT_EQ(r->Width(), 40);
  EXPECT_EQ(r->Height(), 30);
  r->BeginFrame();
  r->Clear(Color::White());
  r->FillRect({0, 0, 10, 10}, Color::Black());
  r->Present();
  EXPECT_EQ(r->ReadPixels().size(), 40u * 30u * 4u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(Renderer::CreateOffscreen(0, 10));
}

}  // namespace
