// The level cameras: the fit to the screen, the zoom to a point and the way back, the overlay, the
// story camera.
#include <gtest/gtest.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/ui/HeroCamera.h"
#include "support/LevelHarness.h"

namespace {

using game::HeroCamera;

// The size is the orthographic half height, found as half width * height / width. With a half
// width of 3 that gives 3 * 1920 / 1080 = 5.3333, 3 * 2340 / 1080 = 6.5 and 3 * 1920 / 1440 = 4.
TEST(HeroCameraFit, TheVisibleWidthIsSixWhateverTheAspect) {
  struct Case {
    float w, h, size;
  };
  for (const Case& c : {Case{1080, 1920, 5.3333335f}, Case{1080, 2340, 6.5f}, Case{1440, 1920, 4.0f}}) {
    const float size = HeroCamera::FitSize(c.w, c.h, 3);
    EXPECT_FLOAT_EQ(size, c.size) << c.w << " x " << c.h;
    // Turns the result back into a half width, so the rule itself is tested and not just the three
    // listed sizes.
    EXPECT_FLOAT_EQ(size * c.w / c.h, 3.0f) << "half width";
  }
  EXPECT_FLOAT_EQ(HeroCamera::FitSize(0, 1920, 3), 3.0f) << "no screen yet: no division by zero";
}

// A level scene whose camera is the rig, on a screen of the given size.
class CameraRig {
 public:
  CameraRig(int w, int h) : level(w, h) {
    // When the level fails to load, rig and overlay stay null. Tests must therefore assert
    // level.ok() before they call cam() or main(), which dereference rig.
    if (!level.ok()) return;
    // The scene's own camera is destroyed at once, before the rig is made, so that the rig's
    // camera is the one Camera::main() finds.
    if (engine::GameObject* old = level.engine().Find("Main Camera")) engine::DestroyImmediate(old);
    rig = HeroCamera::CreateCameraRig();
    overlay = engine::GameObject::Create("Overlay");
    // Starts hidden, so a test that finds it active knows that an event switched it on.
    overlay->SetActive(false);
    rig->GetComponent<HeroCamera>()->panel = overlay;
    // Gives the rig time to start and fit its cameras before a test reads any size.
    level.Frames(2);
  }
  HeroCamera* cam() { return rig->GetComponent<HeroCamera>(); }
  engine::Camera* main() { return cam()->defaultCamera.Get(); }

  pttest::LevelHarness level;
  engine::GameObject* rig = nullptr;
  engine::GameObject* overlay = nullptr;
};

TEST(HeroCameraRig, FitsTheMainEffectAndStoryCamerasOnTheFirstFrame) {
  // Both screens are 540 wide: 3 * 960 / 540 = 5.3333 and 3 * 1170 / 540 = 6.5. The story camera
  // takes a quarter of that, 1.3333 and 1.625, and is fitted even though it is inactive.
  for (auto [w, h, size] : {std::tuple{540, 960, 5.3333335f}, std::tuple{540, 1170, 6.5f}}) {
    CameraRig r(w, h);
    ASSERT_TRUE(r.level.ok());
    EXPECT_EQ(HeroCamera::Instance(), r.cam());
    EXPECT_FLOAT_EQ(r.main()->orthographicSize, size);
    EXPECT_FLOAT_EQ(r.main()->HalfWidth(), 3.0f);
    EXPECT_FLOAT_EQ(r.cam()->defaultOrthographic, size);
    EXPECT_FLOAT_EQ(r.cam()->effectCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(r.cam()->storyCamera->orthographicSize, size * 0.25f);
    EXPECT_FALSE(r.cam()->storyCamera->gameObject()->activeSelf());
    EXPECT_EQ(engine::Camera::main(), r.main());
  }
}

TEST(HeroCameraRig, AZoomPullsBackThenClosesInAndResetRestoresTheFitExactly) {
  CameraRig r(540, 960);
  ASSERT_TRUE(r.level.ok());
  const engine::Vec3 start = r.main()->transform().position();
  game::EventDispatcher::Instance().Dispatch(game::EventKey::PositionTarget({1.0f, 2.0f, 0}));
  r.level.Seconds(0.05);
  // The size first grows past the fit of 5.3333 and only then shrinks to 3, so an early sample
  // must be larger than the default.
  EXPECT_GT(r.main()->orthographicSize, r.cam()->defaultOrthographic) << "the short pull-back";
  r.level.Seconds(1);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, 3.0f);
  const engine::Vec3 p = r.main()->transform().position();
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  // The camera settles 1.2 above the target: 2 + 1.2 = 3.2. Its z stays where it was, although the
  // target's z is 0, because the move is only in the plane.
  EXPECT_FLOAT_EQ(p.y, 3.2f);
  EXPECT_FLOAT_EQ(p.z, start.z);

  r.cam()->ResetZoom();
  r.level.Seconds(1.2);
  // Compared exactly, not within a float tolerance: the way back must end on the stored values, or
  // small errors could add up over repeated zooms.
  EXPECT_EQ(r.main()->orthographicSize, r.cam()->defaultOrthographic);
  const engine::Vec3 back = r.main()->transform().position();
  EXPECT_EQ(back.x, start.x);
  EXPECT_EQ(back.y, start.y);
  EXPECT_EQ(back.z, start.z);
}

TEST(HeroCameraRig, AResetDuringTheZoomIsNotUndoneByTheRestOfTheZoom) {
  CameraRig r(540, 960);
  ASSERT_TRUE(r.level.ok());
  r.cam()->ZoomInTarget({-1, -2, 0});
  r.level.Seconds(0.05);  // still pulling back: the close-in has not started yet
  r.cam()->ResetZoom();
  // Long enough for a close-in that was still waiting to run to its end. If the reset left it
  // alive, the size would finish at 3 instead of the fit.
  r.level.Seconds(2);
  EXPECT_EQ(r.main()->orthographicSize, r.cam()->defaultOrthographic);
  EXPECT_EQ(r.main()->transform().position().y, r.cam()->defaultPos.y);
}

TEST(HeroCameraRig, TheOverlayShowsWhileALevelIsPlayed) {
  CameraRig r(540, 960);
  ASSERT_TRUE(r.level.ok());
  auto& d = game::EventDispatcher::Instance();
  d.Dispatch(game::EventKey::StartNewLevel(0));
  EXPECT_TRUE(r.overlay->activeSelf());
  d.Dispatch(game::EventKey::EndGame(0, true, false, 0));
  EXPECT_FALSE(r.overlay->activeSelf());
  // The overlay was just hidden by the end of the level, so it is switched on again to give
  // TurnOff something to hide.
  d.Dispatch(game::EventKey::StartNewLevel(1));
  d.Dispatch<game::EventKey::TurnOff>();
  EXPECT_FALSE(r.overlay->activeSelf());
}

TEST(HeroCameraRig, AStoryMomentShowsTheStoryCameraBesideTheTargetAndResetHidesIt) {
  CameraRig r(540, 960);
  ASSERT_TRUE(r.level.ok());
  engine::Camera* story = r.cam()->storyCamera.Get();
  const engine::Vec3 before = story->transform().position();
  game::EventDispatcher::Instance().Dispatch(game::EventKey::PositionStory({2.0f, -1.0f, 0}));
  EXPECT_TRUE(story->gameObject()->activeSelf());
  const engine::Vec3 p = story->transform().position();
  // Sideways the camera moves half a unit from where it stood, not to the target's x of 2. Its
  // height does follow the target, half a unit above it: -1 + 0.5 = -0.5.
  EXPECT_FLOAT_EQ(p.x, before.x + 0.5f);
  EXPECT_FLOAT_EQ(p.y, -0.5f);
  EXPECT_FLOAT_EQ(p.z, before.z);
  r.cam()->ResetZoom();
  EXPECT_FALSE(story->gameObject()->activeSelf());
  EXPECT_TRUE(r.cam()->effectCamera->gameObject()->activeSelf());
}

TEST(HeroCameraRig, ALandscapeWindowShowsTheWholePortraitViewAndEveryChangeOfViewRefits) {
  CameraRig r(800, 600);
  ASSERT_TRUE(r.level.ok());
  auto* rs = engine::RenderSystem::Get();
  ASSERT_NE(rs, nullptr);
  const engine::Rect view = rs->ViewRect();
  EXPECT_EQ(view.w, 338) << "9:16 of the height";
  EXPECT_FLOAT_EQ(r.main()->HalfWidth(), 3.0f);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, HeroCamera::FitSize(338, 600, 3)) << "the whole level height";
  const float portrait = r.main()->orthographicSize;

  // The view changes (as a resized window changes it): the cameras follow on the next frame.
  rs->maxAspect = 0;
  // With maxAspect at 0 the view is the full 800 by 600, so the fit becomes 3 * 600 / 800 = 2.25.
  // One frame is enough, as the rig has to notice the change by itself.
  r.level.Frames(1);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, 2.25f);
  EXPECT_FLOAT_EQ(r.cam()->defaultOrthographic, 2.25f);
  EXPECT_FLOAT_EQ(r.cam()->effectCamera->orthographicSize, 2.25f);
  rs->maxAspect = 9.0f / 16;
  r.level.Frames(1);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, portrait) << "back to the fit, not left zoomed in";

  // A zoom under way is not cut short by a refit; the way back goes to the new fit.
  r.cam()->ZoomInTarget({0, 0, 0});
  r.level.Seconds(0.3);
  // The view changes 0.3 seconds into the zoom. The zoom must still end at its own size of 3,
  // while the reset must go to the new 2.25 and not to the fit that held when the zoom began.
  rs->maxAspect = 0;
  r.level.Seconds(1);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, 3.0f) << "the zoom finished";
  r.cam()->ResetZoom();
  r.level.Seconds(1.2);
  EXPECT_FLOAT_EQ(r.main()->orthographicSize, 2.25f);
  rs->maxAspect = 9.0f / 16;
}

// The rig as a scene file writes it (the game scene's camera object).
TEST(HeroCameraRig, TheSceneFileFormBuildsTheSameRig) {
  pttest::LevelHarness level(540, 1170);
  ASSERT_TRUE(level.ok());
  if (engine::GameObject* old = level.engine().Find("Main Camera")) engine::DestroyImmediate(old);
  // In the references "@" stands for the object itself and "@EffectCamera" for the child of that
  // name; the null checks below confirm that each one was resolved.
  const auto tmpl = nlohmann::json::parse(R"({
    "name": "Main Camera", "tag": "MainCamera", "transform": { "pos": [0, 0, -10] },
    "components": [
      { "type": "Camera", "orthographicSize": 5.333, "backgroundColor": "#2a2233" },
      { "type": "HeroCamera", "horizonSize": 3, "defaultCamera": "@", "effectCamera": "@EffectCamera",
        "storyCamera": "@StoryCamera" } ],
    "children": [
      { "name": "EffectCamera", "components": [ { "type": "Camera", "depth": 1, "clearColor": false, "cullingMask": 0 } ] },
      { "name": "StoryCamera", "active": false,
        "components": [ { "type": "Camera", "depth": 2, "clearColor": false, "viewport": [0.6, 0.7, 0.35, 0.2] } ] } ] })");
  engine::GameObject* go = engine::Resources::InstantiateJson(tmpl, "HeroCameraTest");
  ASSERT_NE(go, nullptr);
  level.Frames(2);
  auto* hc = go->GetComponent<HeroCamera>();
  ASSERT_NE(hc, nullptr);
  ASSERT_NE(hc->defaultCamera.Get(), nullptr);
  ASSERT_NE(hc->effectCamera.Get(), nullptr);
  ASSERT_NE(hc->storyCamera.Get(), nullptr);
  // The file says 5.333, but on a 540 by 1170 screen the fit is 3 * 1170 / 540 = 6.5. Finding 6.5
  // shows that the rig has replaced the written size.
  EXPECT_FLOAT_EQ(hc->defaultCamera->orthographicSize, 6.5f);
  EXPECT_FLOAT_EQ(hc->storyCamera->orthographicSize, 6.5f * 0.25f);
  EXPECT_EQ(hc->effectCamera->cullingMask, 0u);
  EXPECT_EQ(HeroCamera::Instance(), hc);
}

}  // namespace
