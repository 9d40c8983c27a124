// The simulated network with its adapter and controller: loading, failing, back-off, the interstitial
// cadence, the events the controller keeps, and the placeholder on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/HouseAdsDisabler.h"
#include "game/ads/InterAd.h"

namespace {

using adstest::AdsTest;
using adstest::Format;
using game::eEventResult;
using game::GoogleAdMobController;
using game::HomeScreen;
using game::VellBridge;
using Kind = GoogleAdMobController::AdKind;

// A network that refuses every load and answers with no delay. The extra settings go after the
// fixture's defaults, so this relies on the later entry for a key taking over. The fixture's SetUp
// runs a full second before each test body, so the first load of each format has already failed
// when a test starts.
class EmptyNetwork : public AdsTest {
 protected:
  EmptyNetwork() : AdsTest({{"ads.network.fillRate", "0"}, {"ads.network.loadDelaySeconds", "0"}}) {}
};

// The argument is the number of failures in a row, counted from 1: the delay is 2 to that power,
// with the exponent held at 6. The 30 makes sure a long outage stays at 64 instead of growing
// without bound.
TEST(HomeScreenBackOff, DoublesFromTwoSecondsAndStopsAtSixtyFour) {
  const std::vector<std::pair<int, float>> cases = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {30, 64}};
  for (auto [n, s] : cases) EXPECT_FLOAT_EQ(HomeScreen::RetryDelay(n), s) << n;
}

TEST_F(EmptyNetwork, FailedLoadsRetryAfterTheBackOffAndShowNothing) {
  // Three minutes of back-off in quarter-second frames: every delay is a whole number of them.
  constexpr double kFrame = 0.25;
  // The sum is 191 seconds, enough for the first request and all seven retries, which fall at
  // about 0, 2, 6, 14, 30, 62, 126 and 190 seconds. The extra second leaves room for the frames on
  // which the retries land.
  h.Advance(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1, kFrame);
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  for (Format f : {Format::Interstitial, Format::Rewarded}) {
    const auto& times = net().LoadRequestTimes(f);
    ASSERT_GE(times.size(), expected.size() + 1);
    // A retry can only fire on a frame, so each gap may be off by one frame length.
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(times[i + 1] - times[i], expected[i], kFrame + 1e-3) << "gap " << i + 1 << " of format " << int(f);
  }
  // Eight requests make eight failures. The counter goes on past the point where the delay stops
  // growing, and the next retry is another 64 seconds away.
  EXPECT_EQ(adapter().interstitialRetry, 8);
  EXPECT_EQ(controller().resultInt, eEventResult::failedToLoad);
  EXPECT_FALSE(VellBridge::IsRewardAdsAvaialble());
  int paid = 0;
  VellBridge::ShowRewardedVideo([&] { ++paid; }, true);
  VellBridge::ShowInterstitialAd(true);
  // Longer than the 5 seconds a rewarded ad runs, so an ad that had opened by mistake would have
  // had time to show itself or pay.
  h.Seconds(6);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EmptyNetwork, ALoadThatFillsAgainResetsTheCounter) {
  // With the second spent in SetUp this ends about 8 seconds in: loads failed at about 0, 2 and 6
  // seconds, and the next retry is due at about 14. The fill rate is therefore raised while that
  // retry is still waiting, and the 8.1 seconds below carry the clock past it.
  h.Seconds(2 + 4 + 1);  // three failures
  EXPECT_EQ(adapter().interstitialRetry, 3);
  net().fillRate = 1;
  h.Seconds(8.1);
  EXPECT_TRUE(adapter().IsInterstitialReady());
  EXPECT_EQ(adapter().interstitialRetry, 0);
  EXPECT_EQ(controller().resultInt, eEventResult::loaded);
}

// The adapter counts each request, shown or not, and opens an ad on the odd ones. The test waits
// for a loaded ad before each request, so a missing screen can only come from the cadence and not
// from an empty slot.
TEST_F(AdsTest, FourInterstitialRequestsShowTheFirstAndTheThird) {
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    ASSERT_GE(h.FramesUntil([&] { return adapter().IsInterstitialReady(); }, 120), 0);
    VellBridge::ShowInterstitialAd(true);
    // The ad opens, and stops game time, inside the call itself, so no frame is needed before
    // looking.
    shown.push_back(screen() != nullptr);
    if (screen()) {
      EXPECT_EQ(engine::Time::timeScale(), 0.0f);
      // The countdown has to run while the time scale is 0; otherwise the close button would not
      // appear and TapClose would fail.
      h.Seconds(2.1);
      TapClose();
      EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(adapter().count, 4);
}

TEST_F(AdsTest, TheInterstitialCloseButtonAppearsAfterItsCountdown) {
  VellBridge::ShowInterstitialAd(true);
  ASSERT_NE(screen(), nullptr);
  h.Frames(1);
  EXPECT_FALSE(screen()->IsCloseVisible());
  // The text shows the remaining time rounded up to whole seconds: just under 2 seconds left reads
  // 2, and about half a second left reads 1.
  EXPECT_EQ(screen()->CountdownText(), "Close in 2");
  h.Seconds(1.5);
  EXPECT_FALSE(screen()->IsCloseVisible());
  EXPECT_EQ(screen()->CountdownText(), "Close in 1");
  // A tap on the backdrop meanwhile does nothing.
  engine::Vec2 middle{270, 480};
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, middle});
  h.Frames(1);
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, middle});
  h.Frames(1);
  EXPECT_NE(screen(), nullptr);
  h.Seconds(0.5);
  EXPECT_TRUE(screen()->IsCloseVisible());
  TapClose();
  EXPECT_EQ(screen(), nullptr);
  // Closing asks for the next ad at once. TapClose runs only two frames after the release and a
  // load takes half a second, so the state is still requested and not yet loaded.
  EXPECT_EQ(controller().resultInt, eEventResult::requested);
}

TEST_F(AdsTest, ThePlaceholderIsOnScreen) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  VellBridge::ShowInterstitialAd(true);
  ASSERT_NE(screen(), nullptr);
  h.Seconds(2.1);
  ASSERT_TRUE(screen()->IsCloseVisible());
  EXPECT_EQ(screen()->title->Displayed(), "Advertisement");
  EXPECT_TRUE(h.Screenshot(dir + "/ad_interstitial.png"));
  // The first ad is closed before the rewarded one is asked for, and the rewarded load gets up to
  // 120 frames to arrive.
  TapClose();
  ASSERT_GE(h.FramesUntil([&] { return VellBridge::IsRewardAdsAvaialble(); }, 120), 0);
  VellBridge::ShowRewardedVideo([] {}, true);
  ASSERT_NE(screen(), nullptr);
  h.Seconds(1.1);
  // 1.1 of the 5 seconds have gone, and the 3.9 left round up to 4.
  EXPECT_EQ(screen()->CountdownText(), "Reward in 4");
  EXPECT_TRUE(h.Screenshot(dir + "/ad_rewarded.png"));
  EXPECT_TRUE(std::filesystem::file_size(dir + "/ad_rewarded.png") > 0);
}

// Loads succeed here but every attempt to display fails, which separates a failed show from a
// failed load.
class FailingShows : public AdsTest {
 protected:
  FailingShows() : AdsTest({{"ads.network.showFails", "true"}}) {}
};

TEST_F(FailingShows, AFailedDisplaySetsTheGameGoingAgain) {
  ASSERT_TRUE(adapter().IsInterstitialReady());
  VellBridge::ShowInterstitialAd(true);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(controller().resultInt, eEventResult::requested);  // failedToShow, asked again
  int paid = 0;
  VellBridge::ShowRewardedVideo([&] { ++paid; }, true);
  // Waits past the 5 seconds of a rewarded ad, so a reward granted late would be caught too.
  h.Seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsTest, WithNoNetworkTheAdapterRefusesAndCountsNothing) {
  engine::Device::SetNetworkReachable(false);
  VellBridge::ShowInterstitialAd(true);
  VellBridge::ShowRewardedVideo([] {}, false);
  EXPECT_EQ(screen(), nullptr);
  // Refused requests must stay out of the cadence. If they counted, the request made after the
  // network returns would no longer be the first, and might be one of those that are skipped.
  EXPECT_EQ(adapter().count, 0);
  engine::Device::SetNetworkReachable(true);
  VellBridge::ShowInterstitialAd(true);
  EXPECT_NE(screen(), nullptr);
}

TEST_F(AdsTest, ControllerKeepsTheLastEventPerKind) {
  GoogleAdMobController& c = controller();
  struct Step {
    const char* event;
    eEventResult after;
  };
  const std::vector<Step> steps = {
      {"Loaded", eEventResult::loaded},        {"Opening", eEventResult::opening},
      {"Closed", eEventResult::requested},     {"FailedToShow", eEventResult::requested},
      {"FailedToLoad", eEventResult::failedToLoad}, {"Loaded", eEventResult::loaded},
  };
  // These are pointers to member functions, so one loop can send the same sequence through all
  // five entry points.
  for (auto entry : {&GoogleAdMobController::OnAdBanner, &GoogleAdMobController::OnAdInt,
                     &GoogleAdMobController::OnAdIntOT, &GoogleAdMobController::OnAdIRV,
                     &GoogleAdMobController::OnAdRV}) {
    for (const Step& s : steps) (c.*entry)(s.event);
  }
  // The sequence ends with Loaded, so each kind must finish as loaded, whatever happened to the
  // others.
  for (Kind k : {Kind::Banner, Kind::Interstitial, Kind::InterstitialOnlyText, Kind::RewardedInterstitial, Kind::Rewarded})
    EXPECT_EQ(c.Result(k), eEventResult::loaded) << int(k);
  // The capture starts after the valid events, so the two warnings counted below belong to the two
  // bad calls. A rejected event leaves the stored result as it was.
  engine::LogCapture log;
  c.OnAdInt("Exploded");
  c.OnAdBanner("Rewarded");  // not a rewarded kind
  EXPECT_EQ(c.resultInt, eEventResult::loaded);
  EXPECT_EQ(c.resultBanner, eEventResult::loaded);
  EXPECT_EQ(log.Count("unknown ad event"), 2u);
}

// Both rewarded kinds share the single stored action. Whichever reports a reward first runs it and
// empties the slot, so one request cannot be paid twice.
TEST_F(AdsTest, NativeRewardEventsRunTheStoredActionOnce) {
  int paid = 0;
  VellBridge::callBack = [&] { ++paid; };
  controller().OnAdRV("Rewarded");
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(controller().resultRV, eEventResult::requested);
  // A second report with no request of its own pays nothing: the action went with the first.
  controller().OnAdIRV("Rewarded");
  EXPECT_EQ(paid, 1);
  VellBridge::callBack = [&] { ++paid; };
  controller().OnAdIRV("Rewarded");
  EXPECT_EQ(paid, 2);
  // The adapter's own path keeps the books without paying a second time.
  VellBridge::callBack = [&] { ++paid; };
  // NoteEvent only records the result; running the stored action is left to the OnAd entry points.
  controller().NoteEvent(Kind::Rewarded, "Rewarded");
  EXPECT_EQ(paid, 2);
}

// The delays bracketed here are 5 seconds for rewarded, 9 for rewarded interstitial and 12 for the
// other three. Each is checked 0.1 seconds before or after it falls due.
TEST_F(AdsTest, AFailedKindIsRequestedAgainAfterItsRetryDelay) {
  GoogleAdMobController& c = controller();
  for (Kind k : {Kind::Banner, Kind::Interstitial, Kind::InterstitialOnlyText, Kind::RewardedInterstitial, Kind::Rewarded})
    c.NoteEvent(k, "FailedToLoad");
  struct Check {
    double at;
    Kind kind;
    eEventResult expect;
  };
  // Kept in order of time, since the loop below can only move the clock forward.
  const std::vector<Check> checks = {
      {4.9, Kind::Rewarded, eEventResult::failedToLoad},   {5.1, Kind::Rewarded, eEventResult::requested},
      {8.9, Kind::RewardedInterstitial, eEventResult::failedToLoad},
      {9.1, Kind::RewardedInterstitial, eEventResult::requested},
      {11.9, Kind::Interstitial, eEventResult::failedToLoad}, {12.1, Kind::Interstitial, eEventResult::requested},
      {12.1, Kind::InterstitialOnlyText, eEventResult::requested}, {12.1, Kind::Banner, eEventResult::requested},
  };
  const double t0 = engine::Time::unscaledTime();
  for (const Check& ch : checks) {
    h.FramesUntil([&] { return engine::Time::unscaledTime() - t0 >= ch.at; }, 60 * 20);
    EXPECT_EQ(c.Result(ch.kind), ch.expect) << "kind " << int(ch.kind) << " at " << ch.at;
  }
  // A new failure cancels the retry it replaces.
  c.NoteEvent(Kind::Banner, "FailedToLoad");
  h.Seconds(6);
  c.NoteEvent(Kind::Banner, "FailedToLoad");
  // Now 13 seconds after the first failure but only 7 after the second. Had the first retry
  // survived, it would have fired at 12 and left the banner as requested. The last wait reaches
  // 12.1 seconds after the second failure.
  h.Seconds(7);
  EXPECT_EQ(c.resultBanner, eEventResult::failedToLoad);
  h.Seconds(5.1);
  EXPECT_EQ(c.resultBanner, eEventResult::requested);
}

TEST_F(AdsTest, TheServerSwitchTurnsAdsOffByVisibilityOrVersion) {
  const std::string version = engine::Device::AppVersion();
  // The flag says whether ads should end up off. Visibility counts as off for false or the text
  // "false", but not for a number, and a version list turns ads off only when it matches the
  // running version.
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"({"adsVisibility":false})", true},
      {R"({"adsVisibility":"false","disableAdsVersions":"0.1"})", true},
      {R"({"adsVisibility":true,"disableAdsVersions":")" + version + "\"}", true},
      {R"({"adsVisibility":true,"disableAdsVersions":"0.9.9"})", false},
      {R"({"adsVisibility":1})", false},
      {"", false},
      {"not settings at all", false},
      {"[1,2]", false},
  };
  for (const auto& [msg, disabled] : cases) {
    // Starts from the opposite state so that a call that does nothing cannot pass. It also means
    // that an answer that cannot be read turns ads back on rather than keeping the last state.
    controller().disableAds = !disabled;
    controller().ServerCallBack(msg);
    EXPECT_EQ(VellBridge::IsAdsDisable(), disabled) << msg;
  }
}

TEST_F(AdsTest, IdsComeFromTheSettingsPerPlatform) {
  EXPECT_EQ(controller().android.rewarded, "sim-android/rewarded");
  EXPECT_EQ(controller().ios.interstitial, "sim-ios/interstitial");
  // The prefix chooses which group of settings the ids are read from.
  EXPECT_EQ(GoogleAdMobController::ReadIds("ads.test.").rewarded, "sim-test/rewarded");
}

class TestAds : public AdsTest {
 protected:
  TestAds() : AdsTest({{"ads.useTestAds", "true"}}) {}
};

// The test ids take the place of the Android set only.
TEST_F(TestAds, ReplaceTheAndroidIdsAndKeepTheIosOnes) {
  EXPECT_TRUE(controller().useTestAds);
  EXPECT_EQ(controller().android.rewarded, "sim-test/rewarded");
  EXPECT_EQ(controller().android.appId, "sim-test/appId");
  EXPECT_EQ(controller().ios.rewarded, "sim-ios/rewarded");
}

TEST_F(AdsTest, BootHooksReachTheAdapter) {
  ASSERT_TRUE(game::LevelManager::links().showInterstitial);
  game::LevelManager::links().showInterstitial();
  EXPECT_EQ(adapter().count, 1);
  EXPECT_NE(screen(), nullptr);
  auto& logo = game::LogoScene::Ads();
  ASSERT_TRUE(logo.isOpenAdAvailable && logo.isBigAdVisible);
  EXPECT_TRUE(logo.isOpenAdAvailable());
  // Stays false although an interstitial is on screen at this moment.
  EXPECT_FALSE(logo.isBigAdVisible());
}

TEST_F(AdsTest, InterAdAsksForAnInterstitialAndTheDisablerSwitchesItsListOff) {
  engine::GameObject* go = engine::GameObject::Create("Button");
  go->AddComponent<game::InterAd>()->Ad();
  EXPECT_EQ(adapter().count, 1);

  engine::GameObject* a = engine::GameObject::Create("HouseAdA");
  engine::GameObject* b = engine::GameObject::Create("HouseAdB");
  engine::GameObject* gone = engine::GameObject::Create("HouseAdGone");
  auto* disabler = engine::GameObject::Create("Disabler")->AddComponent<game::HouseAdsDisabler>();
  // The list holds an object about to be destroyed and a null, placed before live entries or after
  // them, so the disabler has to pass over both and still reach b.
  disabler->toDisable = {a, gone, b, nullptr};
  engine::Destroy(gone);
  h.Frames(2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST(AdsServices, HooksSetBeforeBootAreKept) {
  pttest::GameHarness h("sandbox");  // no boot there
  ASSERT_TRUE(h.ok()) << h.error();
  int mine = 0;
  // Set before Connect, which may fill only the hooks that are still empty.
  game::LevelManager::links().showInterstitial = [&] { ++mine; };
  game::AdsServices::Connect();
  game::AdsServices::Connect();  // a second boot makes no second service object
  game::LevelManager::links().showInterstitial();
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(h.engine().FindObjectsOfType<GoogleAdMobController>(true).size(), 1u);
  // The links are global and the hook refers to a local variable, so it must be cleared before the
  // test returns. No fixture does it here.
  game::LevelManager::ResetLinks();
  game::LogoScene::Ads() = {};
}

TEST(AdsServices, TheRealBootPutsThemInPlaceAndTheyOutliveTheLogoScene) {
  pttest::GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  h.Frames(2);
  ASSERT_NE(GoogleAdMobController::Registered(), nullptr);
  ASSERT_NE(HomeScreen::Registered(), nullptr);
  // Allows 720 frames for the logo scene to give way to scene 1. The services must still be
  // registered after the change, with a rewarded ad loaded.
  ASSERT_GE(h.FramesUntil([&] { return h.activeScene() == 1; }, 60 * 12), 0);
  h.Frames(2);
  EXPECT_NE(GoogleAdMobController::Registered(), nullptr);
  EXPECT_TRUE(VellBridge::IsRewardAdsAvaialble());
  game::LevelManager::ResetLinks();
  game::LogoScene::Ads() = {};
}

}  // namespace
