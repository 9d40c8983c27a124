/*
 * Checks the way from the logo screen to scene 1, and the transition that covers the change. The
 * loading bar fills, the transition fades to black, and the scene loads after fixed waits, held
 * back while a big advertisement is visible. Times are measured in frames at 60 a second, with a
 * few frames of slack. The transition is also tested alone in the "none" scene, including its
 * refusal of requests while it is busy or has no background.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeAnimationLogo.h"
#include "game/core/FixSizeCamera.h"
#include "game/core/LogoScene.h"
#include "game/core/Transition.h"
#include "support/GameHarness.h"

namespace {

using pttest::GameHarness;

// Gives -1 when the bar is missing, so the check for a fill above 0 fails instead of reading
// through a null pointer.
float FillOfLoadingBar(GameHarness& h) {
  auto* logo = h.engine().FindObjectOfType<game::ChangeAnimationLogo>();
  return logo && logo->loadingImg ? logo->loadingImg->fillAmount : -1;
}

float TransitionAlpha() {
  game::Transition* t = game::Transition::Registered();
  return t && t->background ? t->background->color.a : 0;
}

// The advertisement hooks are shared by the whole process, and the test's lambdas refer to its
// local variables. Clearing them in a destructor also works when an ASSERT leaves the test early.
// It is declared before the harness and so destroyed after it, which keeps the hooks in place
// while the game shuts down.
struct AdBridgeReset {
  ~AdBridgeReset() { game::LogoScene::Ads() = {}; }
};

TEST(LogoScene, BarFillsThenSceneOneLoadsAfterTheFadeAndTheWaits) {
  GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EQ(h.activeScene(), 0);
  h.Frames(30);
  float fill = FillOfLoadingBar(h);
  EXPECT_GT(fill, 0.0f);
  EXPECT_LT(fill, 0.8f);

  // The enter fade reaches full black; scene 1 follows 3 s + 0.1 s + 0.1 s later.
  long toBlack = h.FramesUntil([] { return TransitionAlpha() >= 0.999f; }, 60 * 12);
  ASSERT_GE(toBlack, 0) << "the transition never covered the screen";
  int loadsBefore = h.engine().scenes().loadCount();
  long toScene = h.FramesUntil([&] { return h.engine().scenes().loadCount() > loadsBefore; }, 60 * 6);
  ASSERT_GE(toScene, 0);
  // 3.2 s is 192 frames; anything from 189 to 195 passes.
  EXPECT_NEAR(toScene / 60.0, 3.2, 3.0 / 60);
  EXPECT_EQ(h.activeScene(), 1);
  // The fade-out has finished by then, and the service stays for the next scene.
  EXPECT_FALSE(game::Transition::Registered()->transitionRunning);
}

TEST(LogoScene, WaitsWhileTheBigAdvertisementIsVisible) {
  AdBridgeReset reset;
  bool visible = true;
  int asks = 0;
  game::LogoScene::Ads().showBigAd = [&] { ++asks; };
  game::LogoScene::Ads().isBigAdVisible = [&] { return visible; };
  GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_GE(h.FramesUntil([] { return TransitionAlpha() >= 0.999f; }, 60 * 12), 0);
  h.Seconds(3.0 + 5.0);
  EXPECT_EQ(h.activeScene(), 0);
  // Asked once, then again every 0.1 s while it stays up.
  EXPECT_NEAR(asks, 1 + 50, 3);
  visible = false;
  // Once the flag drops, the next check is at most 0.1 s away; half a second leaves room for it
  // and for the load.
  h.Seconds(0.5);
  EXPECT_EQ(h.activeScene(), 1);
}

TEST(LogoScene, TwoCallsCloseTogetherStartOneTransition) {
  GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  auto* logo = h.engine().FindObjectOfType<game::LogoScene>();
  ASSERT_NE(logo, nullptr);
  int enters = 0;
  logo->DoAnimate();
  logo->DoAnimate();
  // Both delayed starts fire 2 s later; the second finds the first running and is dropped.
  h.Seconds(2.05);
  ASSERT_TRUE(game::Transition::Registered());
  EXPECT_TRUE(game::Transition::Registered()->transitionRunning);
  // This request is a probe: were it accepted, its zero delay would let `enters` rise within the
  // second that follows. A count of 0 shows that a running transition drops new requests.
  game::Transition::Registered()->StartTransition([&] { ++enters; }, nullptr, 0, 0);
  h.Seconds(1);
  EXPECT_EQ(enters, 0);
}

TEST(Transition, WithoutBackgroundLogsAndIgnoresRequests) {
  GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  auto* go = engine::GameObject::Create("Transition");
  // The capture must exist before the component is added, because the message is logged during the
  // adding.
  engine::LogCapture log;
  auto* t = go->AddComponent<game::Transition>();
  EXPECT_TRUE(log.Contains("Transition is Initialized but background image is NULL!"));
  bool called = false;
  t->StartTransition([&] { called = true; }, [&] { called = true; }, 0, 0);
  h.Seconds(1);
  EXPECT_FALSE(called);
  EXPECT_FALSE(t->transitionRunning);
}

TEST(Transition, CallsEnterThenExitAndEndsIdle) {
  GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  game::Transition* t = game::Transition::Instance();
  ASSERT_NE(t, nullptr);
  std::vector<std::string> order;
  t->StartTransition([&] { order.push_back("enter"); }, [&] { order.push_back("exit"); }, 0.1f, 0.2f);
  // The flag goes up inside the call, before the delay has passed, so a second request is refused
  // during the delay as well.
  EXPECT_TRUE(t->transitionRunning);
  h.Seconds(0.35);  // 0.1 delay + 0.3 fade not yet over
  EXPECT_TRUE(order.empty());
  // Now at 0.45 s, just past the 0.4 s at which the screen is black and enter is called.
  h.Seconds(0.1);
  EXPECT_EQ(order, std::vector<std::string>{"enter"});
  h.Seconds(0.6);
  EXPECT_EQ(order, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(t->transitionRunning);
  // An idle transition switches its object off.
  EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST(FixSizeCamera, KeepsTheHalfWidth) {
  // The size is height / width * half width: 2340 / 1080 * 3 = 6.5. A taller screen shows more
  // height while 3 units stay visible on either side of the centre.
  EXPECT_FLOAT_EQ(game::FixSizeCamera::OrthographicSizeFor(1080, 2340, 3), 6.5f);
  EXPECT_FLOAT_EQ(game::FixSizeCamera::OrthographicSizeFor(540, 960, 3), 960.0f / 540 * 3);
}

}  // namespace
