// How large a text draws: the small-text factor enlarges the plain face only, and a text larger than its
// box shrinks into it (a longer language, a larger size) instead of spilling over its neighbours.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class TextFit : public UIWorld {
 protected:
  // 540 x 960 pixels: half a pixel per canvas unit.
  void SetUp() override {
    UIWorld::SetUp();
    UseRenderer(540, 960);
    RenderSystem::Get()->clearColor = Color::Black();
    canvas = MakeCanvas();
  }
  void TearDown() override {
    Text::SetSmallTextScale(1);
    UIWorld::TearDown();
  }
  Text* MakeText(const std::string& s, Rect box, TextFont font, bool wrap = false) {
    Text* t = With<Text>(MakeRect("Text", canvas->gameObject(), box));
    t->text = s;
    t->font = font;
    t->fontSize = 60;
    t->wrap = wrap;
    t->color = Color::White();
    return t;
  }
  // The inked pixels' width and height after a frame.
  std::pair<int, int> Ink() {
    Frame();
    auto px = renderer->ReadPixels();
    int x0 = 540, x1 = -1, y0 = 960, y1 = -1;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x)
        if (px[(size_t(y) * 540 + size_t(x)) * 4] > 128) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    return x1 < 0 ? std::pair{0, 0} : std::pair{x1 - x0 + 1, y1 - y0 + 1};
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextFit, TheSmallTextFactorEnlargesThePlainFaceOnly) {
  for (TextFont font : {TextFont::Regular, TextFont::Bold}) {
    SCOPED_TRACE(int(font));
    Text* t = MakeText("Gold earned", {40, 800, 1000, 300}, font);
    Text::SetSmallTextScale(1);
    const auto normal = Ink();
    ASSERT_GT(normal.first, 0);
    Text::SetSmallTextScale(1.3f);
    const auto large = Ink();
    if (font == TextFont::Regular) {
      EXPECT_NEAR(float(large.first) / float(normal.first), 1.3f, 0.08f);
    } else {
      EXPECT_EQ(large, normal);
    }
    Destroy(t->gameObject());
    Frame();
  }
}

TEST_F(TextFit, ALineWiderThanItsBoxShrinksIntoIt) {
  // 500 canvas units are 250 pixels; the line wants over 400 at its size.
  Text* t = MakeText("No tienes monedas suficientes", {20, 800, 1000, 100}, TextFont::Bold);
  const int wants = Ink().first;
  ASSERT_GT(wants, 400);
  t->rectTransform()->sizeDelta.x = 500;
  const auto ink = Ink();
  EXPECT_GT(ink.first, 200);
  EXPECT_LE(ink.first, 252);
}

TEST_F(TextFit, AnEnlargedTextGivesItsGrowthBackRatherThanSpill) {
  Text* t = MakeText("Gold earned", {40, 800, 1000, 100}, TextFont::Regular);
  const auto normal = Ink();
  // A box just as wide as the text at its own size.
  t->rectTransform()->sizeDelta.x = float(normal.first) * 2 + 4;
  Text::SetSmallTextScale(1.3f);
  const auto large = Ink();
  EXPECT_LE(large.first, normal.first + 3);
  EXPECT_GE(large.first, normal.first - 6) << "about its own size";
}

// A wrapped text that breaks into more lines than its box holds shrinks; one that fits stays as it is.
TEST_F(TextFit, AWrappedTextThatOverflowsItsBoxShrinksToFit) {
  Text* t = MakeText("Los niveles, las monedas y las vidas funcionan sin conexion", {40, 700, 500, 90},
                     TextFont::Regular, true);
  const auto ink = Ink();
  EXPECT_LE(ink.second, 48) << "inside its 45-pixel box, give or take a descender";
  t->text = "Sin conexion";
  const auto fits = Ink();
  t->rectTransform()->sizeDelta.y = 600;
  EXPECT_EQ(Ink(), fits);
}

}  // namespace
