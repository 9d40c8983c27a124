// The coin shop's video buttons: off while no video is ready or their own video is up, back on after.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/RewardAdsRippleButton.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/data/SaverData.h"
#include "game/ui/CoinShopOfferCell.h"
#include "game/ui/CoinShopPanel.h"
#include "MenuFixture.h"

namespace {

using game::CoinShopOfferCell;
using game::RewardAdsRippleButton;
using game::VellBridge;

// Follows a coin shop offer's video button from the press until it can be pressed again. SetUp
// opens the shop by a tap, waits until a video is loaded and keeps the shop, its first offer cell
// and that cell's reward button for the tests. Each test then changes one condition, such as
// removed ads or a video that fails to show, and compares whether the button is interactable with
// whether it is waiting. Simulated time has to advance between steps, because videos load, play
// and close over frames.
class RewardButton : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(home(), nullptr);
    Tap(home()->buttonCoinShop);
    shop = ui()->GetPanel<game::CoinShopPanel>();
    ASSERT_NE(shop, nullptr);
    h.Seconds(1.0);  // the pop-in, and the first video has loaded
    ASSERT_TRUE(VellBridge::IsRewardAdsAvaialble());
    ASSERT_FALSE(shop->showCoinPack.empty());
    cell = shop->showCoinPack[0].Get();
    ASSERT_NE(cell, nullptr);
    reward = Of(cell);
    ASSERT_NE(reward, nullptr);
  }
  void TearDown() override {
    // Removed ads is a static setting, so it is reset here even when a test stops halfway.
    VellBridge::SetRemoveAds(false);
    uitest::MenuTest::TearDown();
  }
  // Answers null for a missing cell, button or component alike, so a caller needs only one check.
  static RewardAdsRippleButton* Of(CoinShopOfferCell* c) {
    return c && c->btn ? c->btn->gameObject()->GetComponent<RewardAdsRippleButton>() : nullptr;
  }
  game::SimulatedAdNetwork* network() {
    auto* adapter = game::HomeScreen::Registered();
    return adapter ? adapter->AdNetwork() : nullptr;
  }
  // Null while no video is up, which the tests use to tell whether a press showed one.
  game::SimulatedAdScreen* adScreen() { return network() ? network()->Screen() : nullptr; }
  bool On(CoinShopOfferCell* c) { return c->btn->interactable; }

  game::CoinShopPanel* shop = nullptr;
  CoinShopOfferCell* cell = nullptr;
  RewardAdsRippleButton* reward = nullptr;
};

TEST_F(RewardButton, EveryVideoOfferOfTheShopCarriesIt) {
  EXPECT_NE(Of(shop->containerAds.Get()), nullptr) << "the featured offer";
  for (const auto& c : shop->showCoinPack) {
    ASSERT_TRUE(c);
    RewardAdsRippleButton* r = Of(c.Get());
    ASSERT_NE(r, nullptr) << c->gameObject()->name();
    EXPECT_EQ(r->button.Get(), c->btn.Get()) << "found on its own object";
    if (c->gameObject()->activeInHierarchy()) {
      EXPECT_TRUE(On(c.Get())) << c->gameObject()->name();
    }
  }
}

// The offer cell replaces the button's actions when it shows its offer; the press still holds the button.
TEST_F(RewardButton, APressHoldsTheButtonUntilTheVideoHasGoneAndTheNextIsReady) {
  const int before = game::SaverData::Coin();
  Tap(cell->btn);
  ASSERT_NE(adScreen(), nullptr) << "the video is up";
  EXPECT_TRUE(reward->IsWaiting());
  EXPECT_FALSE(On(cell));
  CoinShopOfferCell* other = shop->showCoinPack.back().Get();
  // Needs at least two offers: with a single one, back() would be the pressed cell itself.
  ASSERT_NE(other, cell);
  EXPECT_FALSE(On(other)) << "no second video is ready while this one plays";

  // The coins arrive before the video screen has gone, which gives the next check a moment when
  // the reward is paid but the button must still be held.
  ASSERT_GE(h.FramesUntil([&] { return game::SaverData::Coin() > before; }, 60 * 4), 0) << "watched to the end";
  EXPECT_FALSE(On(cell)) << "still held while the video is up";
  // The screen may already have closed by itself; if not, its close button has to appear before it
  // can be tapped.
  if (adScreen()) {
    ASSERT_GE(h.FramesUntil([&] { return adScreen() && adScreen()->IsCloseVisible(); }, 60 * 10), 0);
    Tap(adScreen()->closeButton);
  }
  // The fixture's settings load a video in 0.2 seconds and always fill the request, so this wait
  // is ample.
  ASSERT_GE(h.FramesUntil([&] { return On(cell); }, 60 * 3), 0) << "the next video loads and frees it";
  EXPECT_FALSE(reward->IsWaiting());
  EXPECT_TRUE(On(other));
}

TEST_F(RewardButton, RemovedAdsLeaveItOff) {
  VellBridge::SetRemoveAds(true);
  h.Frames(1);
  EXPECT_FALSE(On(cell));
  const int before = game::SaverData::Coin();
  Tap(cell->btn);
  EXPECT_EQ(adScreen(), nullptr);
  EXPECT_EQ(game::SaverData::Coin(), before);
  VellBridge::SetRemoveAds(false);
  h.Frames(1);
  EXPECT_TRUE(On(cell));
}

// A video that fails to display stays loaded: the button must not wait for it to go away.
TEST_F(RewardButton, APressThatShowsNothingFreesTheButtonShortlyAfter) {
  ASSERT_NE(network(), nullptr);
  network()->showFails = true;
  Tap(cell->btn);
  EXPECT_EQ(adScreen(), nullptr);
  EXPECT_TRUE(reward->IsWaiting());
  EXPECT_FALSE(On(cell));
  // No video screen will ever close to end this wait, so only the time limit can; the 0.3 seconds
  // put the check past it.
  h.Seconds(RewardAdsRippleButton::kUnlockAfterSeconds + 0.3);
  EXPECT_FALSE(reward->IsWaiting());
  EXPECT_TRUE(On(cell));
}

TEST_F(RewardButton, SetEnableSwitchesItAndAReopenedPanelStartsFree) {
  reward->SetEnable(false);
  h.Frames(1);
  EXPECT_FALSE(On(cell)) << "off although a video is ready";
  reward->SetEnable(true);
  h.Frames(1);
  EXPECT_TRUE(On(cell));

  network()->showFails = true;
  Tap(cell->btn);
  ASSERT_TRUE(reward->IsWaiting());
  // Switching the button on also drops the pending wait, and at once: no frame is run before the
  // checks.
  reward->SetEnable(true);
  EXPECT_FALSE(reward->IsWaiting());
  EXPECT_TRUE(On(cell));

  // Left off on purpose, so that the button being on after the shop reopens must come from the
  // reopening.
  reward->SetEnable(false);
  Tap(shop->btnBackButton);
  ui()->ShowShop();
  h.Seconds(0.5);
  EXPECT_TRUE(On(cell)) << "opening the shop again frees it";
}

}  // namespace
