// World-space text through a real engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/render/SceneTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

class Text : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (renderer->Textures().FontPath(FontStyle::Bold).empty()) GTEST_SKIP() << "no font installed";
  }
  void TearDown() override {
    TextMesh::SetTermResolver(nullptr);
    SceneTest::TearDown();
  }
  TextMesh* Label(const std::string& s, Vec3 pos = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Label");
    go->transform().SetPosition(pos);
    auto* t = go->AddComponent<TextMesh>();
    t->text = s;
    t->characterSize = 1;  // 20 pixels
    return t;
  }
  // Bounding box of lit pixels: x0, y0, x1, y1 (x1 < x0 when none).
  std::array<int, 4> LitBox() const {
    std::array<int, 4> b{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!Near(At(x, y), kBlack, 40)) {
          b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
          b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
        }
    return b;
  }
};

TEST_F(Text, DrawsGlyphsInItsColourAroundTheAnchor) {
  TextMesh* t = Label("Hello");
  t->color = Color{1, 0, 0, 1};
  Frame();
  int lit = LitPixels();
  EXPECT_GT(lit, 60);
  auto b = LitBox();
  EXPECT_NEAR((b[0] + b[2]) / 2.0, 100, 3) << "middle centre sits on the object";
  EXPECT_NEAR((b[1] + b[3]) / 2.0, 100, 5);
  EXPECT_LE(b[3] - b[1], 24) << "about one character size tall";
  // Only the colour shows: no green or blue in any glyph pixel.
  for (int y = b[1]; y <= b[3]; ++y)
    for (int x = b[0]; x <= b[2]; ++x) EXPECT_LT(At(x, y).g, 8);

  // Upper-left: the text hangs right of and below the origin.
  t->anchor = TextAnchor::UpperLeft;
  Frame();
  b = LitBox();
  EXPECT_GE(b[0], 99);
  EXPECT_GE(b[1], 99);
  // Lower-right: left of and above.
  t->anchor = TextAnchor::LowerRight;
  Frame();
  b = LitBox();
  EXPECT_LE(b[2], 101);
  EXPECT_LE(b[3], 101);

  // Twice the size, twice as wide.
  t->anchor = TextAnchor::MiddleCenter;
  Frame();
  int w1 = LitBox()[2] - LitBox()[0];
  t->characterSize = 2;
  Frame();
  int w2 = LitBox()[2] - LitBox()[0];
  EXPECT_NEAR(w2, 2 * w1, 4);
  EXPECT_NEAR(t->LocalSize().x * kPpu, w2, 8);
}

TEST_F(Text, TermsResolveThroughTheInstalledResolver) {
  TextMesh* t = Label("ignored");
  t->term = "Greeting";
  EXPECT_EQ(t->DisplayText(), "Greeting") << "no resolver: the term shows";
  TextMesh::SetTermResolver([](const std::string& term) { return term == "Greeting" ? std::string("Hi!") : term; });
  EXPECT_EQ(t->DisplayText(), "Hi!");
  t->term.clear();
  EXPECT_EQ(t->DisplayText(), "ignored");

  // A resolver that throws leaves the term on screen rather than breaking the frame.
  TextMesh::SetTermResolver([](const std::string&) -> std::string { throw std::runtime_error("table broken"); });
  t->term = "Greeting";
  EXPECT_EQ(t->DisplayText(), "Greeting");
  Frame();
  EXPECT_GT(LitPixels(), 0);
}

TEST_F(Text, EmptyTinyOrTransparentTextDrawsNothing) {
  TextMesh* t = Label("");
  Frame();
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(t->LocalSize(), (Vec2{0, 0}));
  t->text = "x";
  t->characterSize = 0.01f;  // under a pixel
  Frame();
  EXPECT_EQ(LitPixels(), 0);
  t->characterSize = 1;
  t->color.a = 0;
  Frame();
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Text, OutlineSurroundsTheGlyphs) {
  TextMesh* t = Label("O");
  t->color = Color{1, 1, 1, 1};
  t->outlineWidth = 0.15f;  // 3 pixels
  t->outlineColor = Color{0, 0, 1, 1};
  Frame();
  int blue = 0, white = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Px p = At(x, y);
      if (p.b > 200 && p.r < 60) ++blue;
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(blue, 30);
  EXPECT_GT(white, 10);
}

}  // namespace
