/*
 * Checks how the renderer's texture cache turns SVG art and text into textures, keeps them and
 * lets them go. Results are judged by the pointers returned, by entry and byte counts, and by
 * pixels read back after drawing. Art sizes are rounded to buckets, so nearby requests share one
 * texture. Present() ends a frame: entries used in the current frame stay whatever the limits say,
 * and older ones go least recently used first. Art that fails to load gives a placeholder, while
 * text that cannot be drawn gives null.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

class Cache : public OffscreenTest {
 protected:
  TextureCache& c() { return r->Textures(); }
  // Draws tex over the whole screen and answers the pixel there.
  Px Shown(const Texture* tex, int x, int y, Color bg = Color::Black()) {
    r->Clear(bg);
    r->DrawTexture(tex, Full());
    return At(x, y);
  }
};

TEST_F(Cache, SvgRasterizesFittedInsideTheRequestedSize) {
  // button_wide is 200 x 100.
  struct Case {
    int w, h;
    int wantW;  // before bucketing
  };
  // The art keeps its 2:1 shape inside the box, and a zero leaves that side free. 100 x 400 is
  // limited by width, so 100; 300 x 50 by height, so 50 high and 100 wide; 0 x 30 gives 60; 0 x 0
  // takes the natural 200.
  const Case cases[] = {{100, 50, 100}, {100, 400, 100}, {300, 50, 100}, {0, 30, 60}, {90, 0, 90}, {0, 0, 200}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
    const Texture* t = c().Svg("ui/button_wide", k.w, k.h);
    ASSERT_TRUE(t);
    // A failed load also returns a texture, so the null check alone would not notice it.
    ASSERT_NE(t, c().Placeholder());
    EXPECT_GE(t->Width(), k.wantW);
    EXPECT_LE(t->Width(), k.wantW * 1.125 + 8);
    EXPECT_NEAR(t->Width(), 2 * t->Height(), 1);  // aspect kept
  }
  // The art itself: top half light green, bottom half dark green.
  const Texture* t = c().Svg("ui/button_wide", 64, 32);
  EXPECT_TRUE(Near(Shown(t, 32, 10), {0x4c, 0xc2, 0x4a, 255}));
  EXPECT_TRUE(Near(Shown(t, 32, 54), {0x2f, 0x8f, 0x2d, 255}));
}

TEST_F(Cache, SvgSizesShareBuckets) {
  const Texture* a = c().Svg("ui/panel", 100, 100);
  EXPECT_EQ(c().Svg("ui/panel", 100, 100), a);
  EXPECT_EQ(c().Svg("ui/panel", 101, 101), a);  // a tween step later
  EXPECT_NE(c().Svg("ui/panel", 300, 300), a);
  EXPECT_NE(c().Svg("ui/panel", 100, 100, true), a);
  EXPECT_EQ(c().Count(), 3u);
  // The grey copy is as large as the coloured one, hence a's bytes twice; the call in the middle
  // finds the existing 300 entry.
  EXPECT_EQ(c().Bytes(), a->Bytes() + c().Svg("ui/panel", 300, 300)->Bytes() + a->Bytes());

  int prev = 0;
  // Buckets must not shrink as the size grows, must not fall below the request up to the largest
  // side, and must waste little: a request for 400 may get at most 458.
  for (int px = 1; px <= 5000; ++px) {
    int b = TextureCache::SizeBucket(px);
    ASSERT_GE(b, prev) << px;
    if (px <= TextureCache::kMaxTextureSide) {
      ASSERT_GE(b, px);
      ASSERT_LE(b, px * 1.125 + 8) << px;
    } else {
      ASSERT_EQ(b, TextureCache::kMaxTextureSide);
    }
    prev = b;
  }
  // Few distinct sizes across a 1x..1.2x scale tween.
  int first = TextureCache::SizeBucket(400), last = TextureCache::SizeBucket(480);
  int steps = 0;
  for (int px = 400, b = first; px <= 480; ++px)
    if (TextureCache::SizeBucket(px) != b) b = TextureCache::SizeBucket(px), ++steps;
  EXPECT_LE(steps, 2);
  EXPECT_NE(first, last);
}

TEST_F(Cache, NaturalSizeComesFromSizeOrViewBox) {
  EXPECT_EQ(c().SvgNaturalSize("ui/panel"), Vec2(120, 120));
  EXPECT_EQ(c().SvgNaturalSize("ui/button_wide"), Vec2(200, 100));
  EXPECT_EQ(c().SvgNaturalSize("ui/badge_viewbox"), Vec2(60, 30));
  const Texture* t = c().Svg("ui/badge_viewbox", 0, 0);
  EXPECT_NEAR(t->Width(), 2 * t->Height(), 1);
}

TEST_F(Cache, GreyCopyIsLuminanceGrey) {
  const Texture* colour = c().Svg("ui/button_wide", 64, 32);
  const Texture* grey = c().Svg("ui/button_wide", 64, 32, true);
  ASSERT_NE(colour, grey);
  EXPECT_EQ(colour->Width(), grey->Width());
  Px g = Shown(grey, 32, 10);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  // 0.299 * 76 + 0.587 * 194 + 0.114 * 74 is about 145.
  EXPECT_NEAR(g.r, 0.299 * 0x4c + 0.587 * 0xc2 + 0.114 * 0x4a, 2);
  // Alpha is kept: a half-transparent picture stays half-transparent.
  const Texture* glass = c().Svg("ui/glass", 16, 16, true);
  Px over = Shown(glass, 32, 32, Color::White());
  EXPECT_EQ(over.r, over.g);
  // The red turns into a grey of about 76; half of it over half of white gives 38 + 127.5, about
  // 166.
  EXPECT_NEAR(over.r, (0.299 * 255) * 0.5 + 255 * 0.5, 3);
}

TEST_F(Cache, SemiTransparentArtComesOutStraightAlpha) {
  // 50 % red over white: (255, 128, 128). Premultiplied colours would darken it to about (191, 128, 128).
  const Texture* glass = c().Svg("ui/glass", 16, 16);
  EXPECT_TRUE(Near(Shown(glass, 32, 32, Color::White()), {255, 128, 128, 255}, 3));
}

TEST_F(Cache, BrokenOrMissingSvgShowsThePlaceholderAndLogsOnce) {
  LogCapture log;
  const Texture* ph = c().Placeholder();
  ASSERT_TRUE(ph);
  for (const char* path : {"ui/broken", "ui/not_there", "../fixtures/ui/panel", ""}) {
    SCOPED_TRACE(path);
    log.Clear();
    EXPECT_EQ(c().Svg(path, 64, 64), ph);
    EXPECT_EQ(c().Svg(path, 200, 100, true), ph);
    EXPECT_EQ(c().SvgNaturalSize(path), TextureCache::kPlaceholderSize);
    // Three requests per path, with two sizes, a grey copy and a size query among them, log one
    // line in all: a failure is remembered by path.
    EXPECT_EQ(log.Count("[Render]"), 1u);
  }
  EXPECT_TRUE(log.Contains("[Render]", LogLevel::Error));
  // Magenta and dark squares, visible as a mistake.
  r->Clear(Color::Black());
  r->DrawTexture(ph, Full());
  EXPECT_TRUE(Near(At(4, 4), {255, 0, 255, 255}));
  EXPECT_TRUE(Near(At(20, 4), {0x20, 0x20, 0x20, 255}));
  EXPECT_EQ(c().Count(), 0u);  // the placeholder is not a cache entry
}

TEST_F(Cache, EvictsLeastRecentlyUsedButNeverThisFrame) {
  const Texture* a = c().Svg("ui/panel", 64, 64);
  const Texture* b = c().Svg("ui/panel", 200, 200);
  const Texture* k = c().Svg("ui/button_wide", 300, 150);
  // The sizes are copied now, since a texture may be dropped later and its pointer must not be
  // read then.
  const size_t aBytes = a->Bytes(), kBytes = k->Bytes();
  ASSERT_EQ(c().Count(), 3u);
  r->Present();

  // Next frame a is used again, so b is now the least recently used, though made after a.
  EXPECT_EQ(c().Svg("ui/panel", 64, 64), a);
  // The new limit applies at once. b was last used in the frame before, and earlier than k, so it
  // goes, and the rest fits exactly.
  c().SetByteLimit(aBytes + kBytes);
  EXPECT_EQ(c().Count(), 2u);
  EXPECT_EQ(c().Bytes(), aBytes + kBytes);
  c().Svg("ui/button_wide", 300, 150);
  EXPECT_EQ(c().Count(), 2u);  // k was kept
  // This takes the cache over its limit again, yet all three entries have been used in this frame,
  // so none is dropped.
  c().Svg("ui/panel", 200, 200);
  EXPECT_EQ(c().Count(), 3u);  // b had to be made again
  (void)b;

  // Inside a frame nothing handed out is dropped, however far over the cap.
  c().SetByteLimit(1);
  EXPECT_EQ(c().Count(), 3u);
  const Texture* fresh = c().Svg("ui/glass", 16, 16);
  EXPECT_EQ(c().Count(), 4u);
  EXPECT_EQ(fresh->Width(), 16);
  // The end of the frame lifts that protection, and no texture here fits in one byte.
  r->Present();
  EXPECT_EQ(c().Count(), 0u);
  EXPECT_EQ(c().Bytes(), 0u);

  // Text has its own count cap.
  c().SetByteLimit(size_t(256) << 20);
  c().SetTextLimit(2);
  for (const char* s : {"1", "2", "3", "4"}) c().Text(FontStyle::Bold, 20, s, Color::White());
  EXPECT_EQ(c().Count(), 4u);
  r->Present();
  EXPECT_EQ(c().Count(), 2u);
  EXPECT_TRUE(c().Svg("ui/panel", 64, 64));
  // Both are found again, so the count stays at two texts and one picture; had 1 and 2 been kept
  // instead, it would be 5.
  for (const char* s : {"3", "4"}) c().Text(FontStyle::Bold, 20, s, Color::White());
  EXPECT_EQ(c().Count(), 3u);  // the two latest texts were the ones kept
}

TEST_F(Cache, TextMeasuresAndRenders) {
  ASSERT_FALSE(c().FontPath(FontStyle::Bold).empty());
  ASSERT_FALSE(c().FontPath(FontStyle::Regular).empty());
  EXPECT_NE(c().FontPath(FontStyle::Bold), c().FontPath(FontStyle::Regular));

  const Texture* t = c().Text(FontStyle::Bold, 24, "Level 12", Color::White());
  ASSERT_TRUE(t);
  EXPECT_GT(t->Width(), 40);
  EXPECT_GT(t->Height(), 16);
  // Measuring and rendering must agree, or layout done from the measured size would not fit the
  // texture.
  EXPECT_EQ(c().MeasureText(FontStyle::Bold, 24, "Level 12"), Vec2(float(t->Width()), float(t->Height())));
  EXPECT_EQ(c().Text(FontStyle::Bold, 24, "Level 12", Color::White()), t);
  EXPECT_NE(c().Text(FontStyle::Bold, 24, "Level 12", Color{1, 0, 0, 1}), t);
  EXPECT_GT(c().MeasureText(FontStyle::Bold, 48, "Level 12").x, t->Width() * 1.6f);

  // Glyphs land on screen in the text's colour.
  r->Clear(Color::Black());
  r->DrawTexture(c().Text(FontStyle::Regular, 40, "HH", Color{1, 0, 0, 1}), Full());
  auto px = r->ReadPixels();
  int red = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    if (px[i] > 200 && px[i + 1] < 40 && px[i + 2] < 40) ++red;
  EXPECT_GT(red, 50);

  EXPECT_EQ(c().Text(FontStyle::Bold, 24, "", Color::White()), nullptr);
  EXPECT_EQ(c().MeasureText(FontStyle::Bold, 24, ""), Vec2(0, 0));
  EXPECT_EQ(c().Text(FontStyle::Bold, 0, "x", Color::White()), nullptr);
}

TEST_F(Cache, TextWrapsAndOutlines) {
  const std::string sentence = "Pull the right pin to save the princess";
  Vec2 line = c().MeasureText(FontStyle::Regular, 20, sentence);
  Vec2 wrapped = c().MeasureText(FontStyle::Regular, 20, sentence, 120);
  EXPECT_LE(wrapped.x, 120);
  // Two lines would be about twice as high, so 2.5 asks for at least three.
  EXPECT_GE(wrapped.y, line.y * 2.5f);
  Vec2 twoLines = c().MeasureText(FontStyle::Regular, 20, "Pull\nthe pin");
  EXPECT_GE(twoLines.y, line.y * 1.8f);
  EXPECT_LT(twoLines.x, line.x);

  Vec2 outlined = c().MeasureText(FontStyle::Bold, 30, "250", 0, 3);
  Vec2 plain = c().MeasureText(FontStyle::Bold, 30, "250");
  // An outline of 3 adds 3 on each side, so 6 to both width and height.
  EXPECT_EQ(outlined, plain + Vec2(6, 6));
  const Texture* t = c().Text(FontStyle::Bold, 30, "250", Color::White(), 0, 3, Color{1, 0, 0, 1});
  ASSERT_TRUE(t);
  EXPECT_EQ(Vec2(float(t->Width()), float(t->Height())), outlined);
  r->Clear(Color::Black());
  r->DrawTexture(t, {0, 0, float(t->Width()), float(t->Height())});
  auto px = r->ReadPixels();
  int red = 0, white = 0;
  for (size_t i = 0; i < px.size(); i += 4) {
    if (px[i] > 220 && px[i + 1] < 30) ++red;
    if (px[i] > 220 && px[i + 1] > 220 && px[i + 2] > 220) ++white;
  }
  EXPECT_GT(red, 30);  // the outline rings the white glyphs
  EXPECT_GT(white, 30);
}

TEST_F(Cache, MissingFontDrawsNothingAndLogsOnce) {
  LogCapture log;
  c().SetFontPaths(FontStyle::Regular, {"/nonexistent/font.ttf"});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c().Text(FontStyle::Regular, 20, "hello", Color::White()), nullptr);
    // The size goes from 20 to 22, so the single log line below shows that the failure is
    // remembered for the face and not for each size.
    EXPECT_EQ(c().MeasureText(FontStyle::Regular, 20 + i, "hello"), Vec2(0, 0));
  }
  EXPECT_EQ(log.Count("[Render]"), 1u);
  EXPECT_TRUE(c().FontPath(FontStyle::Regular).empty());
  EXPECT_TRUE(c().Text(FontStyle::Bold, 20, "hello", Color::White()));  // the other face still works
  EXPECT_EQ(r->DrawText(FontStyle::Regular, 20, "hello", Color::White(), Full()), Rect{});
}

TEST_F(Cache, DrawTextAlignsInTheBox) {
  Vec2 size = c().MeasureText(FontStyle::Bold, 16, "OK");
  const Rect box{4, 8, 56, 48};
  struct Case {
    HAlign h;
    VAlign v;
    float x, y;
  };
  // The box runs from 4 to 60 across and from 8 to 56 down, which gives the right and bottom edges
  // used here.
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 4, 8},
      {HAlign::Center, VAlign::Middle, 4 + (56 - size.x) / 2, 8 + (48 - size.y) / 2},
      {HAlign::Right, VAlign::Bottom, 60 - size.x, 56 - size.y},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.h));
    Rect got = r->DrawText(FontStyle::Bold, 16, "OK", Color::White(), box, k.h, k.v);
    EXPECT_NEAR(got.x, k.x, 0.51f);
    EXPECT_NEAR(got.y, k.y, 0.51f);
    EXPECT_EQ(got.w, size.x);
    EXPECT_EQ(got.h, size.y);
  }
  // Wrapping uses the box width.
  Rect wrapped = r->DrawText(FontStyle::Regular, 12, "one two three four five six", Color::White(), box,
                             HAlign::Center, VAlign::Top, true);
  EXPECT_LE(wrapped.w, box.w);
  // size.y is one line of the larger 16 text, so being taller takes more than one line.
  EXPECT_GT(wrapped.h, size.y);
}

TEST_F(Cache, OffscreenTextAndArtNeedNoVideo) {
  // Once another test has started video, the last check could no longer tell whether the cache
  // did.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  EXPECT_TRUE(c().Text(FontStyle::Bold, 20, "ok", Color::White()));
  EXPECT_NE(c().Svg("ui/panel", 32, 32), c().Placeholder());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
