// What canvases put on screen: fills, group alpha, clipping, canvas order, dimmed widgets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace uitest;

namespace {

// Renders small scenes and reads single pixels back to check what the canvases draw. SetUp uses a
// 108 x 192 target with a black background, so an uncovered pixel reads black. Tests change a
// property, run a frame and sample points well away from edges or just either side of one. At
// fetches the colour and Near compares it within a tolerance.
struct Px {
  int r, g, b;
};

class Drawing : public UIWorld {
 protected:
  // 108 x 192 pixels: one pixel per ten canvas units.
  void SetUp() override {
    UIWorld::SetUp();
    UseRenderer(108, 192);
    RenderSystem::Get()->clearColor = Color::Black();
    canvas = MakeCanvas();
  }
  // Reads the whole image back on each call, four bytes per pixel with alpha left out. Row 0 is
  // the top of the screen. The 108 in the index must match the width given to UseRenderer.
  Px At(int x, int y) {
    auto px = renderer->ReadPixels();
    const uint8_t* p = &px[(size_t(y) * 108 + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Near(Px a, Px b, int tol = 4) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }
  Image* Full(GameObject* parent, Color c) {
    Image* img = MakeImage("Full", parent, {});
    img->rectTransform()->StretchToParent();
    img->color = c;
    return img;
  }
  Canvas* canvas = nullptr;
  const Px kRed{255, 0, 0}, kBlack{0, 0, 0}, kBlue{0, 0, 255};
};

TEST_F(Drawing, FilledImageCoversItsShare) {
  Image* img = Full(canvas->gameObject(), {1, 0, 0, 1});
  img->type = ImageType::Filled;
  img->fillAmount = 0.5f;
  Frame();
  // Half of 108 is 54, so pixels 52 and 56 sit just either side of the edge.
  EXPECT_TRUE(Near(At(20, 96), kRed));
  EXPECT_TRUE(Near(At(52, 96), kRed));
  EXPECT_TRUE(Near(At(56, 96), kBlack));
  EXPECT_TRUE(Near(At(100, 96), kBlack));

  img->fillOrigin = 1;  // from the right
  Frame();
  EXPECT_TRUE(Near(At(20, 96), kBlack));
  EXPECT_TRUE(Near(At(100, 96), kRed));

  img->fillMethod = FillMethod::Vertical;  // origin 1: from the top
  img->fillAmount = 0.25f;
  Frame();
  // A quarter of 192 is 48 rows, so row 20 is covered and row 60 is not.
  EXPECT_TRUE(Near(At(54, 20), kRed));
  EXPECT_TRUE(Near(At(54, 60), kBlack));

  img->fillMethod = FillMethod::Radial360;  // clockwise from the top: half a turn is the right half
  img->fillAmount = 0.5f;
  Frame();
  EXPECT_TRUE(Near(At(90, 96), kRed));
  EXPECT_TRUE(Near(At(18, 96), kBlack));

  img->fillAmount = 0;
  Frame();
  EXPECT_TRUE(Near(At(90, 96), kBlack));
}

TEST_F(Drawing, GroupAlphaBlendsAndMasksClip) {
  GameObject* panel = MakeRect("Panel", canvas->gameObject(), {0, 0, 1080, 1920})->gameObject();
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Full(panel, {1, 0, 0, 1});
  Frame();
  // Half of 255 over black is about 128; the wider tolerance leaves room for rounding in the
  // blend.
  EXPECT_TRUE(Near(At(54, 96), {128, 0, 0}, 6));
  group->alpha = 0;
  Frame();
  EXPECT_TRUE(Near(At(54, 96), kBlack));

  // A masked viewport over the left half; its child is drawn only inside it.
  group->alpha = 1;
  // The red panel covers the full canvas, so it has to go or the area outside the mask would not
  // read black.
  panel->SetActive(false);
  RectTransform* viewport = MakeRect("Viewport", canvas->gameObject(), {0, 0, 540, 1920});
  With<RectMask2D>(viewport);
  Full(viewport->gameObject(), {0, 0, 1, 1})->rectTransform()->sizeDelta = {1080, 0};  // twice as wide
  Frame();
  EXPECT_TRUE(Near(At(30, 96), kBlue));
  // The viewport is 540 of 1080 units wide and so ends at pixel 54; pixel 80 is beyond it.
  EXPECT_TRUE(Near(At(80, 96), kBlack));
}

TEST_F(Drawing, HigherCanvasDrawsOnTopAndOrderChangesTakeEffect) {
  Canvas* top = MakeCanvas("Top", 10);
  // The canvas meant to be on top is filled first, so creation order of the images alone would not
  // give the expected blue.
  Full(top->gameObject(), {0, 0, 1, 1});
  Full(canvas->gameObject(), {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(Near(At(54, 96), kBlue));
  top->sortingOrder = -10;
  Frame();
  EXPECT_TRUE(Near(At(54, 96), kRed));
  // The pointer agrees with what is drawn.
  EXPECT_EQ(EventSystem::RaycastUI({54, 96})->gameObject()->transform().parent()->gameObject(), canvas->gameObject());
}

TEST_F(Drawing, CanvasMadeBeforeTheRendererStillDraws) {
  // SetUp has already made an engine with a renderer, so both are replaced to get a canvas that
  // exists before any renderer does. The new engine needs its own input system, and from here on
  // the test draws only through early.
  engine.reset();
  renderer.reset();
  engine = std::make_unique<Engine>();
  InputSystem::Install(*engine);
  Canvas* early = MakeCanvas("Early");
  Full(early->gameObject(), {1, 0, 0, 1});
  UseRenderer(108, 192);
  RenderSystem::Get()->clearColor = Color::Black();
  Frame();
  Frame();
  EXPECT_TRUE(Near(At(54, 96), kRed));
}

TEST_F(Drawing, NonInteractableButtonLooksDimmed) {
  Image* img = Full(canvas->gameObject(), {1, 1, 1, 1});
  auto* button = img->gameObject()->AddComponent<Button>();
  Frame();
  EXPECT_TRUE(Near(At(54, 96), {255, 255, 255}));
  button->interactable = false;
  Frame();
  Px dim = At(54, 96);
  // The limits accept a range of tints: clearly darker than white, yet still visible against the
  // black background.
  EXPECT_LT(dim.r, 200);
  EXPECT_GT(dim.r, 50);
}

}  // namespace
