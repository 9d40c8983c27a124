// The facade's own rules: pacing, the advance counter, the remove-ads check, and what happens with no
// controller at all.
#include <gtest/gtest.h>

#include <vector>

#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "game/data/SaverData.h"

namespace {

using adstest::AdsTest;
using adstest::Format;
using game::VellBridge;

// Advances the fixed clock to `t` seconds of game time since `t0`.
void AdvanceTo(pttest::GameHarness& h, double t0, double t) {
  // The 1e-6 slack keeps rounding in the summed frame times from costing an extra frame. The frame
  // cap ends the wait if game time stands still.
  h.FramesUntil([&] { return engine::Time::time() - t0 >= t - 1e-6; }, 60 * 600);
}

// With no controller nothing can appear on screen, so the test watches firstAdCount, which rises
// when a request passes the pacing check.
TEST(VellBridgePacing, PacedInterstitialsStayDelayInAdsOfGameTimeApart) {
  pttest::GameHarness h("sandbox");  // no boot, no controller: the facade's own counting
  ASSERT_TRUE(h.ok()) << h.error();
  VellBridge::delayInAds = 10;
  struct Step {
    double at;
    bool counted;
  };
  // The first always counts; then only once 10 s have passed since the last one that counted.
  const std::vector<Step> steps = {{0, true}, {3, false}, {9.9, false}, {10.05, true}, {10.2, false},
                                   {19.9, false}, {25, true}};
  // Times are relative to t0 because the clock need not start at zero. A refused call does not
  // restart the wait: 9.9 is refused, yet 10.05 counts, being 10.05 s after the first. 19.9 is
  // then only 9.85 s after that one and is refused, while 25 is 14.95 s after it.
  const double t0 = engine::Time::time();
  for (const Step& s : steps) {
    AdvanceTo(h, t0, s.at);
    // The difference is compared, not the total, since the counter is static and may carry a value
    // from earlier.
    const int before = VellBridge::firstAdCount;
    VellBridge::ShowInterstialAdOnlyText(true);
    EXPECT_EQ(VellBridge::firstAdCount - before, s.counted ? 1 : 0) << "at " << s.at << " s";
  }
  // The stored time is that of the last request that counted, on the engine's clock. The frame it
  // falls on can be up to one frame past 25 s.
  EXPECT_NEAR(VellBridge::lastAdsShownedTime, t0 + 25, 1.0 / 60);
}

TEST_F(AdsTest, PacingCountsGameTimeSoTheSecondsAnAdIsUpDoNotCount) {
  VellBridge::ShowInterstialAdOnlyText(true);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Fifteen seconds would satisfy the 10 s delay if real time counted. With the time scale at 0
  // they add almost nothing, so the next request is refused and the counter stays at 1.
  h.Seconds(15);  // the game's clock stands still behind the advertisement
  TapClose();
  ASSERT_EQ(screen(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  VellBridge::ShowInterstialAdOnlyText(true);
  EXPECT_EQ(VellBridge::firstAdCount, 1);
  // The game clock runs again after the close, so this wait does count and the following request
  // passes.
  h.Seconds(10.1);
  VellBridge::ShowInterstialAdOnlyText(true);
  EXPECT_EQ(VellBridge::firstAdCount, 2);
}

TEST_F(AdsTest, PacingTakesDelayInAdsFromTheSettingUntilCrossPromotionSetsIt) {
  EXPECT_FLOAT_EQ(VellBridge::delayInAds, 10.0f);
  // The new delay replaces the 10 s read from the settings. The 4.1 s wait further down is enough
  // for 4 but not for 10, so a count of 2 shows that the new value is in force.
  VellBridge::SetDelayInAds(4);
  VellBridge::ShowInterstialAdOnlyText(false);
  ASSERT_NE(screen(), nullptr);
  // The close button needs its 2 s countdown to end before it can be tapped.
  h.Seconds(2.1);
  TapClose();
  h.Seconds(4.1);
  VellBridge::ShowInterstialAdOnlyText(false);
  EXPECT_EQ(VellBridge::firstAdCount, 2);
}

TEST_F(AdsTest, AdvanceAdShowsTheBigPictureOnCallsOneAndFourAndInterstitialsOtherwise) {
  std::vector<int> bigOn;
  int call = 0;
  // The hook captures call by reference, so it records the number of the call that is running.
  // That is why call is declared outside the loop.
  VellBridge::CrossPromo().showBigAd = [&] { bigOn.push_back(call); };
  for (call = 1; call <= 5; ++call) VellBridge::ShowAdvanceAd();
  EXPECT_EQ(bigOn, (std::vector<int>{1, 4}));
  EXPECT_EQ(adapter().count, 3);  // calls 2, 3 and 5 asked the adapter
  // This counter advances on each of the five calls, including those that led to an interstitial.
  EXPECT_EQ(VellBridge::bigAdCount, 5);
}

TEST_F(AdsTest, RemovedAdsShowNothingAndRunNoRewardWhateverTheCheck) {
  // Both formats are loaded first, so an empty screen later comes from the remove-ads state and
  // not from a missing load.
  ASSERT_TRUE(net().IsReady(Format::Rewarded));
  ASSERT_TRUE(net().IsReady(Format::Interstitial));
  VellBridge::SetRemoveAds(true);
  int paid = 0;
  int earlier = 0;
  struct Case {
    const char* what;
    std::function<void()> call;
    // True where the facade replaces VellBridge::callBack before the adapter refuses. The new
    // action stays stored but is not run.
    bool storesCallBack;
  };
  const std::vector<Case> cases = {
      {"rewarded, check on", [&] { VellBridge::ShowRewardedVideo([&] { ++paid; }, true); }, false},
      // The adapter refuses too, so the check off still shows nothing.
      {"rewarded, check off", [&] { VellBridge::ShowRewardedVideo([&] { ++paid; }, false); }, true},
      {"rewarded interstitial", [&] { VellBridge::ShowInterstitialRewardedVideo([&] { ++paid; }); }, true},
      {"by reward type", [&] { game::admanager::ShowRewardedVideAdGeneric(5); }, false},
      {"interstitial, check on", [] { VellBridge::ShowInterstitialAd(true); }, false},
      {"interstitial, check off", [] { VellBridge::ShowInterstitialAd(false); }, false},
      {"paced", [] { VellBridge::ShowInterstialAdOnlyText(true); }, false},
      {"generic", [] { game::admanager::ShowGenericVideoAd(); }, false},
      {"banner", [] { VellBridge::ShowBanner(true); }, false},
  };
  for (const Case& c : cases) {
    // Set again for each row, because the rows that store their own action overwrite it.
    VellBridge::callBack = [&] { ++earlier; };
    c.call();
    h.Seconds(1);
    EXPECT_EQ(screen(), nullptr) << c.what;
    EXPECT_EQ(paid, 0) << c.what;
    EXPECT_EQ(earlier, 0) << c.what;
    if (!c.storesCallBack) {
      // Untouched: the earlier action is still the one stored.
      ASSERT_TRUE(VellBridge::callBack) << c.what;
      // Running the stored action by hand shows that it is still the earlier one: the count goes
      // from 0 to 1, then is cleared so the next row starts from 0.
      VellBridge::callBack();
      EXPECT_EQ(earlier, 1) << c.what;
      earlier = 0;
    }
  }
  EXPECT_EQ(adapter().count, 0);
  EXPECT_EQ(VellBridge::firstAdCount, 0);
  EXPECT_FALSE(net().IsBannerShown());
}

TEST_F(AdsTest, TheRecordsRemoveAdsFlagIsTheSameFeature) {
  // The flag is set through the saved record and read through the facade, then cleared the other
  // way round, so both directions are covered.
  game::SaverData::SetAdsRemove(true);
  EXPECT_TRUE(VellBridge::IsRemoveAds());
  VellBridge::ShowInterstitialAd(true);
  EXPECT_EQ(screen(), nullptr);
  VellBridge::SetRemoveAds(false);
  EXPECT_FALSE(game::SaverData::AdsRemove());
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::Preferences::Main().GetInt(VellBridge::kRemoveAdsKey, -1), 0);
  VellBridge::ShowInterstitialAd(true);
  EXPECT_NE(screen(), nullptr);
}

// Requests must return quietly and queries must answer false when no controller is registered. A
// reward action passed in is not run, even after 8 s.
TEST(VellBridgeAlone, WithoutAControllerEveryRequestDoesNothing) {
  pttest::GameHarness h("sandbox");  // no boot there
  ASSERT_TRUE(h.ok()) << h.error();
  int paid = 0;
  VellBridge::ShowRewardedVideo([&] { ++paid; }, true);
  VellBridge::ShowInterstitialAd(true);
  VellBridge::ShowBanner(true);
  h.Seconds(8);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(VellBridge::IsRewardAdsAvaialble());
  EXPECT_FALSE(VellBridge::IsOpenAdAvailable());
  EXPECT_FALSE(VellBridge::IsBannerVisible());
  EXPECT_FALSE(VellBridge::IsAdsDisable());
  EXPECT_FALSE(VellBridge::IsBigAdVisible());
  // Cross-promotion calls find no screen and do nothing.
  VellBridge::ShowBigAd();
  VellBridge::ShowMoreGames();
  VellBridge::ShowExitAds();
  VellBridge::HideExitAds();
  VellBridge::ToastMessage("hello");
}

TEST_F(AdsTest, RateOpensTheStorePageOfThisApplication) {
  std::vector<std::string> opened;
  // Replacing openUrl catches the address in a list, so the test can compare it.
  VellBridge::openUrl = [&](const std::string& url) { opened.push_back(url); };
  VellBridge::Rate();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Device::AppIdentifier());
  // This is set after boot and still takes effect, so the channel address is read when the button
  // is pressed.
  engine::Settings::Set("ads.videoChannelUrl", "https://video.example/channel");
  VellBridge::ButtonYouTubeSubscribe();
  EXPECT_EQ(opened.back(), "https://video.example/channel");
}

}  // namespace

namespace {

TEST(VellBridgePicture, ASpriteCoversTheWholePictureWithItsPivotAtTheCentre) {
  engine::PixelImage picture(3, 2);
  // (2, 1) is the last pixel of a 3 x 2 picture, so finding its value in the sprite's texture
  // shows that the far corner is covered too.
  picture.At(2, 1)[0] = 200;
  auto sprite = game::VellBridge::ConvertTextureToSprite(picture);
  ASSERT_FALSE(sprite.Empty());
  EXPECT_EQ(sprite.size.x, 3);
  EXPECT_EQ(sprite.size.y, 2);
  EXPECT_EQ(sprite.pivot.x, 0.5f);
  EXPECT_EQ(sprite.pivot.y, 0.5f);
  EXPECT_EQ(sprite.texture.At(2, 1)[0], 200);
  engine::PixelImage broken;
  // The size claims 16 pixels while the buffer holds none. The conversion has to answer with an
  // empty sprite and not read them.
  broken.w = 4;
  broken.h = 4;  // no pixels behind the size
  EXPECT_TRUE(game::VellBridge::ConvertTextureToSprite(broken).Empty());
}

}  // namespace
