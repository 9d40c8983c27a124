// Rect layout (anchors, pivot, size delta; nesting; parent scale) and the canvas scaler.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"

using namespace uitest;

namespace {

// Checks how rectangles are placed from anchors, pivot and size, and how the canvas picks its
// scale for a screen. The Layout tests hang rectangles under a panel at (100, 100) measuring 400 x
// 200, so their expected values are canvas coordinates relative to that panel's place. They read
// results right after changing a property, with no frame in between. The scaler is tested first as
// a plain calculation without a world, then through a real canvas on a tall screen.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

class Layout : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    canvas = MakeCanvas();
    panel = MakeRect("Panel", canvas->gameObject(), {100, 100, 400, 200});
  }
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceTheRect) {
  ASSERT_EQ(canvas->GetComponent<RectTransform>()->CanvasRect(), (Rect{0, 0, 1080, 1920}));
  // The size is the anchor span times the parent size, plus sizeDelta. The pivot point sits at the
  // anchor plus the position, and the rectangle extends from it. For the top-right badge the
  // anchor is (500, 300), the offset moves the pivot to (495, 295), and taking off 50 each way
  // gives (445, 245).
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect want;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
      {"pivot at the corner, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {310, 220, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 380, 160}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {100, 260, 400, 30}},
      {"top-right badge", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {445, 245, 50, 50}},
      {"anchor box", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {200, 100, 200, 100}},
      {"negative size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 20}, {305, 190, -10, 20}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.what, panel->gameObject(), {});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->CanvasRect(), c.want, c.what);
  }
}

TEST_F(Layout, NestedRectsFollowTheirParents) {
  RectTransform* inner = MakeRect("Inner", panel->gameObject(), {});
  inner->StretchToParent();
  inner->pivot = {0.5f, 0.5f};
  inner->sizeDelta = {-20, -40};
  RectTransform* leaf = MakeRect("Leaf", inner->gameObject(), {});
  leaf->anchorMin = {1, 0};
  leaf->anchorMax = {1, 0};
  leaf->pivot = {1, 0};
  leaf->sizeDelta = {30, 30};
  // The inner rectangle is (110, 120) with size 380 x 160, so its bottom-right corner is (490,
  // 120). The leaf's own bottom-right pivot sits there, which puts its left edge at 460.
  ExpectRect(leaf->CanvasRect(), {460, 120, 30, 30}, "leaf in the inner corner");
  // Moving the panel moves everything inside it.
  panel->anchoredPosition = {0, 0};
  // Both coordinates drop by the 100 the panel moved. No frame runs in between, so a cached
  // rectangle would have to notice a change in a grandparent.
  ExpectRect(leaf->CanvasRect(), {360, 20, 30, 30}, "after the panel moved");
}

TEST_F(Layout, ParentScaleAndRotationApplyAboutThePivot) {
  panel->pivot = {0.5f, 0.5f};
  panel->anchoredPosition = {300, 200};  // same place, pivot at its centre
  RectTransform* child = MakeRect("Child", panel->gameObject(), {});
  child->anchorMin = child->anchorMax = child->pivot = {0.5f, 0.5f};
  child->sizeDelta = {100, 50};
  ExpectRect(child->CanvasRect(), {250, 175, 100, 50}, "layout ignores scale");

  panel->transform().SetLocalScale({2, 2, 1});
  Vec2 c[4];
  // Unlike CanvasRect, the corners include scale. Doubling about the pivot (300, 200) turns x 250
  // to 350 into 200 to 400, and y 175 to 225 into 150 to 250.
  child->CanvasCorners(c);  // TL, TR, BR, BL
  EXPECT_NEAR(c[0].x, 200, 1e-3f);
  EXPECT_NEAR(c[0].y, 250, 1e-3f);
  EXPECT_NEAR(c[2].x, 400, 1e-3f);
  EXPECT_NEAR(c[2].y, 150, 1e-3f);

  // On screen (scale 0.5, y down) and back through ScreenToNormalized.
  child->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, 100, 1e-3f);
  EXPECT_NEAR(c[0].y, 960 - 125, 1e-3f);
  Vec2 n;
  // The point is 50 of 200 units from the scaled left edge and 25 of 100 from the bottom, hence
  // 0.25 both ways.
  ASSERT_TRUE(child->ScreenToNormalized(Screen({250, 175}), n));
  EXPECT_NEAR(n.x, 0.25f, 1e-4f);
  EXPECT_NEAR(n.y, 0.25f, 1e-4f);

  // Half the doubled width is 100, so after the turn the right edge's middle lies 100 above the
  // pivot, at (300, 300).
  panel->transform().SetLocalEulerAngles({0, 0, 90});  // the child's right edge now points up
  ASSERT_TRUE(child->ScreenToNormalized(Screen({300, 300}), n));
  EXPECT_NEAR(n.x, 1.0f, 1e-4f);
  EXPECT_NEAR(n.y, 0.5f, 1e-4f);

  // A zero scale cannot be inverted, so the conversion must report failure instead of dividing by
  // zero. The second point tested is the pivot itself, where the whole child has collapsed.
  panel->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(child->ScreenToNormalized(Screen({300, 300}), n));
  EXPECT_FALSE(child->ContainsScreenPoint(Screen({300, 200})));  // collapsed: contains nothing
}

TEST(CanvasScaler, ScaleFactorMatchesWidthHeightOrTheirLogBlend) {
  // For 1080 x 2340 the width ratio is 1 and the height ratio 1.21875. Blending their logarithms
  // halfway gives the square root of the product, about 1.104, not the plain average 1.109.
  const Vec2 ref{1080, 1920};
  struct Case {
    Vec2 screen;
    float match;
    float want;
  } cases[] = {
      {{540, 960}, 0.5f, 0.5f},       {{540, 960}, 0, 0.5f},          {{540, 960}, 1, 0.5f},
      {{1080, 1920}, 0.5f, 1},        {{1080, 2340}, 0, 1},           {{1080, 2340}, 1, 2340.0f / 1920},
      {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920)},                {{1536, 2048}, 0, 1536.0f / 1080},
      {{1536, 2048}, 1, 2048.0f / 1920}, {{1080, 2340}, 7, 2340.0f / 1920},  // match is clamped
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, ref, c.match), c.want, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  // Nonsense in, something usable out.
  float k = Canvas::ScaleFactorFor({0, 0}, ref, 0.5f);
  EXPECT_TRUE(std::isfinite(k) && k > 0);
  // Both ratios are 0.5 on this screen, so any usable match value gives 0.5 and only a NaN that
  // leaks through fails.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 960}, ref, NAN), 0.5f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({540, 960}, {0, 0}, 0.5f), 1);
}

class Scaler : public UIWorld {};

TEST_F(Scaler, TallPhoneGetsAWiderTallerCanvasThatStillFillsTheScreen) {
  UseRenderer(1080, 2340);
  Canvas* canvas = MakeCanvas();
  EXPECT_NEAR(canvas->ScaleFactor(), 1.10397f, 1e-4f);
  // The canvas size is the screen divided by the scale: 1080 / 1.10397 is 978.29 and 2340 /
  // 1.10397 is 2119.6.
  Vec2 size = canvas->CanvasSize();
  EXPECT_NEAR(size.x, 978.29f, 0.05f);
  EXPECT_NEAR(size.y, 2119.6f, 0.1f);
  RectTransform* full = MakeRect("Full", canvas->gameObject(), {});
  full->StretchToParent();
  Vec2 c[4];
  full->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, 0, 0.01f);
  EXPECT_NEAR(c[0].y, 0, 0.01f);
  EXPECT_NEAR(c[2].x, 1080, 0.01f);
  EXPECT_NEAR(c[2].y, 2340, 0.01f);
  canvas->scaleWithScreen = false;  // one canvas unit per pixel
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
  EXPECT_EQ(canvas->CanvasSize(), (Vec2{1080, 2340}));
}

}  // namespace
