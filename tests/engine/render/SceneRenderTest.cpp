// Cameras and sprite renderers through the RenderSystem on a real engine.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SceneTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

class Scene : public SceneTest {};

// Both sprites share x and y, so the pixel at the world origin shows whichever was drawn last.
TEST_F(Scene, SortingLayerThenOrderThenDepth) {
  struct Side {
    const char* layer;
    int order;
    float z;
  };
  struct Case {
    const char* name;
    Side red, blue;
    Px top;
  };
  // The camera stands at z = -10, so a smaller z is nearer. In "order beats depth" red is nearer
  // at -3, yet blue wins because order 1 is compared before z.
  const Case cases[] = {
      {"layer beats order", {"Foreground", -5, 0}, {"Default", 10, 0}, kRed},
      {"layer beats order, other way", {"Background", 10, 0}, {"Default", -5, 0}, kBlue},
      {"order within a layer", {"Default", 1, 0}, {"Default", 0, 0}, kRed},
      {"order beats depth", {"Default", 0, -3}, {"Default", 1, 3}, kBlue},
      {"nearer z on top at equal order", {"Default", 2, -1}, {"Default", 2, 0}, kRed},
      {"further z below at equal order", {"Default", 2, 5}, {"Default", 2, 0}, kBlue},
      {"unknown layer sorts as Default", {"NoSuchLayer", 1, 0}, {"Default", 0, 0}, kRed},
      {"unknown layer stays below Foreground", {"NoSuchLayer", 9, 0}, {"Foreground", 0, 0}, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created in both orders, so that creation order cannot be what decides.
    for (bool redFirst : {true, false}) {
      // A fresh engine drops the previous pair of sprites, which would otherwise still be drawn at
      // the same spot.
      Boot(1);
      SpriteRenderer *red = nullptr, *blue = nullptr;
      auto makeRed = [&] { red = Sprite("red", {0, 0, c.red.z}, c.red.layer, c.red.order); };
      auto makeBlue = [&] { blue = Sprite("blue", {0, 0, c.blue.z}, c.blue.layer, c.blue.order); };
      if (redFirst) {
        makeRed();
        makeBlue();
      } else {
        makeBlue();
        makeRed();
      }
      Frame();
      EXPECT_TRUE(Near(AtWorld(0, 0), c.top)) << (redFirst ? "red made first" : "blue made first");
    }
  }
}

TEST_F(Scene, SortingLayersCanBeRenamedAndReordered) {
  // The layer table is shared beyond this engine; the fixture's TearDown puts the standard names
  // back for later tests.
  SortingLayers::Set({"Back", "Default", "Walls"});
  Sprite("red", {0, 0, 0}, "Walls", -100);
  Sprite("blue", {0, 0, 0}, "Default", 100);
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 0), kRed));
  // The existing sprites are not touched, so the next frame has to sort by the new table. Walls
  // now comes before Default, and blue goes on top.
  SortingLayers::Set({"Walls", "Default"});
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 0), kBlue));
}

TEST_F(Scene, FlipsAndMirrorsTurnThePicture) {
  // split.svg: left half red, right half blue with a green top quarter.
  struct Case {
    const char* name;
    bool flipX, flipY;
    Vec3 scale;
    Px topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"as drawn", false, false, {1, 1, 1}, kRed, kGreen, kRed, kBlue},
      {"flipX", true, false, {1, 1, 1}, kGreen, kRed, kBlue, kRed},
      {"flipY", false, true, {1, 1, 1}, kRed, kBlue, kRed, kGreen},
      {"both", true, true, {1, 1, 1}, kBlue, kRed, kGreen, kRed},
      {"negative x scale mirrors like flipX", false, false, {-1, 1, 1}, kGreen, kRed, kBlue, kRed},
      {"flipX on a mirrored object cancels", true, false, {-1, 1, 1}, kRed, kGreen, kRed, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(1);
    SpriteRenderer* sr = Sprite("split", {0, 0, 0});
    // The picture spans -2 to 2, so its green quarter is one unit high, from y = 1 to 2, or from
    // -2 to -1 when flipped. Sampling at y = 1.8 and -1.8 hits those bands, and x = -1 and 1 are
    // the middles of the halves.
    sr->transform().SetLocalScale(c.scale * 4.0f);  // 4 x 4 units
    sr->flipX = c.flipX;
    sr->flipY = c.flipY;
    Frame();
    EXPECT_TRUE(Near(AtWorld(-1, 1.8f), c.topLeft, 6));
    EXPECT_TRUE(Near(AtWorld(1, 1.8f), c.topRight, 6));
    EXPECT_TRUE(Near(AtWorld(-1, -1.8f), c.bottomLeft, 6));
    EXPECT_TRUE(Near(AtWorld(1, -1.8f), c.bottomRight, 6));
  }
}

TEST_F(Scene, TintAndGreyScaleMaterial) {
  SpriteRenderer* tinted = Sprite("white", {-2, 0, 0});
  tinted->color = Color{1, 0, 0, 1};
  SpriteRenderer* faded = Sprite("white", {0, 0, 0});
  faded->color = Color{1, 1, 1, 0.5f};
  SpriteRenderer* orange = Sprite("tinted", {2, 0, 0});  // #ff8040
  SpriteRenderer* grey = Sprite("tinted", {2, 2, 0});
  // Expected grey for #ff8040: 0.299 * 255 + 0.587 * 128 + 0.114 * 64 = 158.7, so 159 in each
  // colour channel.
  grey->greyScale = true;
  SpriteRenderer* hidden = Sprite("white", {-2, 2, 0});
  hidden->color = Color{1, 1, 1, 0};
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kRed));
  EXPECT_TRUE(Near(AtWorld(0, 0), {128, 128, 128, 255}, 4));
  EXPECT_TRUE(Near(AtWorld(2, 0), {255, 128, 64, 255}, 4));
  // Rec. 601 luminance of #ff8040.
  EXPECT_TRUE(Near(AtWorld(2, 2), {159, 159, 159, 255}, 4));
  EXPECT_TRUE(Near(AtWorld(-2, 2), kBlack));
  (void)orange;

  // Grey on a tinted sprite: the tint multiplies the grey.
  grey->color = Color{0, 0, 1, 1};
  Frame();
  // The order matters: tinting first would leave (0, 0, 64), whose grey is about 7 in each channel
  // instead of 159 in blue.
  EXPECT_TRUE(Near(AtWorld(2, 2), {0, 0, 159, 255}, 4));
}

TEST_F(Scene, FlashLaysTheWhiteSilhouetteOverThePicture) {
  struct Case {
    float flash;
    Px inside;
  };
  SpriteRenderer* red = Sprite("disc", {0, 0, 0});  // a red disc on clear art
  red->color = Color{1, 0, 0, 1};
  // Flash is the share of white laid over the picture: 0.5 turns (255, 0, 0) into (255, 128, 128).
  // Values above 1 must look the same as 1.
  for (Case c : {Case{0, kRed}, Case{0.5f, {255, 128, 128, 255}}, Case{1, kWhite}, Case{3, kWhite}}) {
    SCOPED_TRACE(c.flash);
    red->flash = c.flash;
    Frame();
    EXPECT_TRUE(Near(AtWorld(0, 0), c.inside, 4));
    // This point lies inside the 1 x 1 quad but about 0.69 from its centre, outside the disc's
    // radius, so a flash that ignored the art's alpha would show here.
    EXPECT_TRUE(Near(AtWorld(0.49f, 0.49f), kBlack)) << "the clear corners of the art stay clear";
  }
  red->flash = 1;
  red->color = Color{1, 0, 0, 0.5f};
  Frame();
  // Half red over black, then half white over that.
  EXPECT_TRUE(Near(AtWorld(0, 0), {191, 128, 128, 255}, 4)) << "a faded sprite flashes faded";
}

TEST_F(Scene, RenderOffsetMovesThePictureButNotWhereTouchesLand) {
  Sprite("red", {0, 0, 0});  // 1 x 1 unit = 20 pixels
  // Taken before the offset is set, to be compared exactly afterwards: touch conversion must not
  // see the offset at all.
  const Vec3 aimed = cam->ScreenToWorldPoint({100, 100});
  cam->renderOffset = {1, 0};  // drawn as if the camera stood one unit to the right
  Frame();
  // One unit is 20 pixels, so the square moves from x = 90..110 to 70..90. Its centre is now at
  // 80, and 105 is bare.
  EXPECT_TRUE(Near(At(100 - 20, 100), kRed));
  EXPECT_TRUE(Near(At(100 + 5, 100), kBlack));
  EXPECT_EQ(cam->ScreenToWorldPoint({100, 100}), aimed);
  EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), (Vec2{100, 100}));
  cam->renderOffset = {0, 0};
  Frame();
  EXPECT_TRUE(Near(At(100, 100), kRed));
}

TEST_F(Scene, CullingMaskPicksLayers) {
  SpriteRenderer* onDefault = Sprite("red", {-2, 0, 0});
  SpriteRenderer* onWater = Sprite("blue", {2, 0, 0});
  onWater->gameObject()->SetLayer(4);
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kRed));
  EXPECT_TRUE(Near(AtWorld(2, 0), kBlue));

  // Bit n of the mask stands for layer n, so this keeps layer 4 alone and the inverted mask below
  // keeps the rest.
  cam->cullingMask = 1u << 4;
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kBlack));
  EXPECT_TRUE(Near(AtWorld(2, 0), kBlue));

  cam->cullingMask = ~(1u << 4);
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kRed));
  EXPECT_TRUE(Near(AtWorld(2, 0), kBlack));
  (void)onDefault;
}

TEST_F(Scene, OverlayCameraDrawsAboveByDepthWithoutWipingTheWorld) {
  // The world camera sees layer 0; the overlay camera, far off to the right, sees layer 5 (UI).
  cam->cullingMask = 1u << 0;
  cam->backgroundColor = Color{0, 0, 0, 1};
  GameObject* uiGo = GameObject::Create("UI Camera");
  // Far enough away that neither camera's objects fall in the other's view, while x = 100 still
  // lands on the middle of the screen.
  uiGo->transform().SetPosition({100, 0, -10});
  Camera* ui = uiGo->AddComponent<Camera>();
  ui->orthographicSize = 5;
  ui->cullingMask = 1u << 5;
  ui->depth = 1;
  ui->backgroundColor = Color{0, 1, 0, 1};  // must not paint over the world

  SpriteRenderer* world = Sprite("red", {0, 0, 0});
  world->transform().SetLocalScale({3, 3, 1});
  SpriteRenderer* badge = Sprite("blue", {100, 0, 0}, "Background", -10);  // sorting does not cross cameras
  badge->gameObject()->SetLayer(5);
  // Three units right and up of the UI camera at 20 pixels a unit puts this at screen (160, 40),
  // the point sampled below.
  SpriteRenderer* side = Sprite("blue", {103, 3, 0});
  side->gameObject()->SetLayer(5);

  Frame();
  EXPECT_TRUE(Near(At(100, 100), kBlue)) << "the overlay is drawn last";
  // The scaled red square covers x = 70 to 130 and the badge 90 to 110, so 120 is red unless the
  // overlay camera cleared the screen.
  EXPECT_TRUE(Near(At(100 + 20, 100), kRed)) << "the world outside the badge stays";
  EXPECT_TRUE(Near(At(100 + 60, 100 - 60), kBlue)) << "the overlay shows its own layer";
  EXPECT_TRUE(Near(At(5, 5), kBlack)) << "the lowest camera's background";
  EXPECT_EQ(Camera::main(), cam);

  // Swapping depths swaps who is on top, and whose background shows.
  ui->depth = -1;
  // The UI camera now draws first, so its green background fills the screen and the world's red
  // square covers the badge.
  Frame();
  EXPECT_TRUE(Near(At(100, 100), kRed));
  EXPECT_TRUE(Near(At(5, 5), kGreen));

  // A disabled camera draws nothing.
  ui->SetEnabled(false);
  // With the UI camera out, the world camera is the lowest again and its black background replaces
  // the green.
  Frame();
  EXPECT_TRUE(Near(At(100 + 60, 100 - 60), kBlack));
  EXPECT_TRUE(Near(At(100, 100), kRed));
}

TEST_F(Scene, OrthographicSizeZooms) {
  Sprite("red", {0, 0, 0});  // 1 x 1 unit
  struct Case {
    float size;
    int widthPx;
  };
  for (Case c : {Case{5, 20}, Case{2.5f, 40}, Case{10, 10}}) {
    SCOPED_TRACE(c.size);
    cam->orthographicSize = c.size;
    Frame();
    EXPECT_NEAR(LitOnRow(100), c.widthPx, 1);
    // The 200 pixel height shows twice orthographicSize in units, so the scale is 200 / (2 *
    // size): 40 pixels a unit at 2.5.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100 / c.size);
  }
  // The camera's position pans.
  cam->orthographicSize = 5;
  camGo->transform().SetPosition({2, 0, -10});
  Frame();
  // The camera moved two units right, so the square at the origin appears 40 pixels left of the
  // middle, at x = 60.
  EXPECT_TRUE(Near(At(100, 100), kBlack));
  EXPECT_TRUE(Near(At(100 - 40, 100), kRed));
  Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({1.5f, -2.25f, 0}));
  EXPECT_NEAR(back.x, 1.5f, 1e-4f);
  EXPECT_NEAR(back.y, -2.25f, 1e-4f);
}

TEST_F(Scene, ViewportClipsTheCamera) {
  cam->viewport = {0, 0, 0.5f, 1};  // left half of the screen
  SpriteRenderer* big = Sprite("red", {0, 0, 0});
  // At 50 units the sprite would cover the whole screen, so black on the right half can only come
  // from clipping.
  big->transform().SetLocalScale({50, 50, 1});
  Frame();
  EXPECT_TRUE(Near(At(50, 100), kRed));
  EXPECT_TRUE(Near(At(150, 100), kBlack)) << "a camera draws only inside its viewport";
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 20) << "zoom follows the viewport's height";
  // The viewport is 100 pixels wide at 20 pixels a unit: 5 units, half of which is 2.5.
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 2.5f);
}

TEST_F(Scene, HiddenDisabledAndDestroyedSpritesDrawNothing) {
  SpriteRenderer* a = Sprite("red", {-2, 0, 0});
  SpriteRenderer* b = Sprite("green", {0, 0, 0});
  SpriteRenderer* c = Sprite("blue", {2, 0, 0});
  SpriteRenderer* d = Sprite("white", {0, 2, 0});
  a->visible = false;
  b->SetEnabled(false);
  c->gameObject()->SetActive(false);
  Destroy(d->gameObject());
  Frame();
  EXPECT_EQ(LitPixels(), 0);
  // The visible flag skips drawing but keeps the sprite registered; the disabled, inactive and
  // destroyed ones leave the list.
  EXPECT_EQ(system->renderables().size(), 1u) << "only the hidden one stays registered";
}

TEST(SceneInstall, RenderSystemPicksUpWhatExistedBeforeIt) {
  Assets::SetRoot(FixtureRoot());
  Engine e(EngineOptions{1});
  auto r = Renderer::CreateOffscreen(100, 100);
  ASSERT_TRUE(r);
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform().SetPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->backgroundColor = Color::Black();
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  sr->sprite = "scene/green";
  // Installed after the camera and sprite exist, the reverse of what the fixture's Boot does,
  // which is why this test sets up its own engine.
  RenderSystem::Install(e, r.get());
  r->BeginFrame();
  e.Step(1.0 / 60);
  auto px = r->ReadPixels();
  ASSERT_EQ(px.size(), size_t(100 * 100 * 4));
  const uint8_t* mid = &px[(50 * 100 + 50) * 4];
  EXPECT_TRUE(Near({mid[0], mid[1], mid[2], mid[3]}, kGreen));
}

}  // namespace

namespace {

TEST(ViewRect, AWiderOutputIsPillarboxedToTheWidestShapeAllowed) {
  struct Case {
    int w, h;
    float maxAspect;
    Rect view;
  };
  // For 800 x 600 at 9:16 the width is 600 * 9 / 16 = 337.5, rounded to 338, and the left edge is
  // (800 - 338) / 2 = 231. 540 x 1170 is already narrower than the limit and stays whole.
  const Case cases[] = {
      {540, 960, 9.0f / 16, {0, 0, 540, 960}},    // exactly the shape
      {800, 600, 9.0f / 16, {231, 0, 338, 600}},  // landscape: centred, whole pixels
      {540, 1170, 9.0f / 16, {0, 0, 540, 1170}},  // taller phones use the whole height
      {1000, 1000, 0.5f, {250, 0, 500, 1000}},
      {800, 600, 0, {0, 0, 800, 600}},            // no limit
      {0, 600, 9.0f / 16, {0, 0, 0, 600}},        // a window with no size yet
  };
  for (const Case& c : cases) {
    Rect v = RenderSystem::ViewRectFor(c.w, c.h, c.maxAspect);
    EXPECT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.view.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.view.h) << c.w << "x" << c.h;
  }
}

}  // namespace

namespace {

class View : public SceneTest {};

TEST_F(View, APillarboxedViewDrawsTheWorldInTheMiddleAndTheSideColourBeside) {
  system->maxAspect = 0.5f;  // 200 x 200 output: a 100 x 200 view from x = 50
  system->sideColor = Color{0, 0, 1, 1};
  Sprite("red", {0, 0, 0});
  // This square spans world x = -3.5 to -2.5, which is screen x = 30 to 50. It ends right at the
  // view's edge, so unclipped it would paint over the bar at x = 45.
  Sprite("red", {-3, 0, 0});  // outside the narrower view: must not reach the side bars
  Frame();
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 2.5f) << "the camera sees only the view's width";
  EXPECT_TRUE(Near(AtWorld(0, 0), kRed));
  EXPECT_TRUE(Near(At(100, 100), kRed)) << "the view's centre is the output's centre";
  EXPECT_TRUE(Near(At(60, 100), kBlack)) << "the camera's background inside the view";
  EXPECT_TRUE(Near(At(10, 100), kBlue)) << "left bar";
  EXPECT_TRUE(Near(At(45, 100), kBlue)) << "nothing of the world drawn on the bar";
  EXPECT_TRUE(Near(At(190, 20), kBlue)) << "right bar";
  Vec3 w = cam->ScreenToWorldPoint({100, 100});
  EXPECT_NEAR(w.x, 0, 1e-4);

  // Lifting the limit gives the whole output back on the next frame.
  system->maxAspect = 0;
  Frame();
  // With the full 200 x 200 output the view is square again, so the half width equals
  // orthographicSize.
  EXPECT_FLOAT_EQ(cam->HalfWidth(), 5.0f);
  EXPECT_TRUE(Near(At(10, 100), kBlack));
}

}  // namespace
namespace rendertest {
namespace {

TEST_F(Scene, WithDrawingOffFramesLeaveTheScreenAsItWas) {
  Sprite("red", {0, 0, 0});
  Frame();
  ASSERT_TRUE(Near(AtWorld(0, 0), kRed));
  system->drawing = false;
  cam->backgroundColor = engine::Color::White();
  // Drawn between frames, straight to the renderer, to show that a frame with drawing off neither
  // clears nor covers what others put on the screen.
  renderer->FillRect({0, 0, 10, 10}, engine::Color{0, 1, 0, 1});
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 0), kRed)) << "no sprite drawn over";
  EXPECT_TRUE(Near(AtWorld(4, 4), kBlack)) << "no clear either";
  EXPECT_TRUE(Near(At(5, 5), kGreen)) << "what was drawn meanwhile stays";
  system->drawing = true;
  Frame();
  // Drawing again, the camera clears to the white set earlier, which wipes the green corner.
  EXPECT_TRUE(Near(At(5, 5), kWhite));
}

}  // namespace
}  // namespace rendertest
