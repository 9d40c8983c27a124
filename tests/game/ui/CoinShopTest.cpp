// The coin shop's offers, its video reward and the coin flight.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/CoinShopData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CoinShopOfferCell.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/GetCoinEffect.h"
#include "game/ui/RippleButton.h"
#include "MenuFixture.h"

namespace {

using game::CoinShopOfferCell;
using game::CoinShopPanel;
using game::GetCoinEffect;
using game::SaverData;
using game::TypeCoinFly;

// Opens the coin shop from the home and checks its offers against the catalogue, the payment for a
// watched video and the coin animation. Paying and flying are separate: the balance changes when
// the reward arrives, while the flight is only a show that can also be started by an event through
// EventDispatcher, with no video at all. The fixture waits a second after opening, since tapping
// an offer needs the panel settled and a video ready. The curve test needs no scene, and the last
// test goes through the buttons of both panels to see that play stays reachable.
class CoinShop : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(home(), nullptr);
    Tap(home()->buttonCoinShop);
    shop = ui()->GetPanel<CoinShopPanel>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use shop without
    // checking it again.
    ASSERT_NE(shop, nullptr);
    h.Seconds(1.0);  // the pop-in, and the ad network has its video ready
  }
  const game::CoinShopData& catalogue() { return game::ResourcesControlData::Instance()->CoinShop(); }
  GetCoinEffect* effect() { return h.engine().FindObjectOfType<GetCoinEffect>(true); }
  // Null without a registered adapter, without a network or while no ad is showing, so the tests
  // also read it as the sign that a video is up. It is asked for anew each time because the screen
  // goes away when the ad closes.
  game::SimulatedAdScreen* adScreen() {
    auto* adapter = game::HomeScreen::Registered();
    return adapter && adapter->AdNetwork() ? adapter->AdNetwork()->Screen() : nullptr;
  }
  CoinShopPanel* shop = nullptr;
};

TEST_F(CoinShop, ShowsTheFeaturedOfferAndEveryVideoOfferInOrder) {
  const auto offers = catalogue().VideoOffers();
  ASSERT_FALSE(offers.empty());
  ASSERT_TRUE(shop->containerAds);
  EXPECT_EQ(shop->containerAds->offer.Value(), catalogue().LayerOne().Value());
  // Cell i stands for offers[i], and cells beyond the catalogue must be switched off. With 3
  // offers and 5 cells, cells 3 and 4 are only checked for being off.
  for (size_t i = 0; i < shop->showCoinPack.size(); ++i) {
    CoinShopOfferCell* cell = shop->showCoinPack[i].Get();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->gameObject()->activeSelf(), i < offers.size()) << i;
    if (i >= offers.size()) continue;
    EXPECT_EQ(cell->offer.Sprite(), offers[i]->Sprite());
    EXPECT_EQ(cell->img->sprite, offers[i]->Sprite());
    EXPECT_EQ(cell->amount->text, std::to_string(offers[i]->ValueInt()));
    EXPECT_EQ(cell->value->Displayed(), engine::Localization::Get("Shop_Buy"));
  }
}

TEST_F(CoinShop, AWatchedVideoPaysTheTappedOfferAtOnceAndTheCoinsFlyAfter) {
  ASSERT_GE(shop->showCoinPack.size(), 3u);
  CoinShopOfferCell* tapped = shop->showCoinPack[2].Get();
  const int before = SaverData::Coin();
  const int value = tapped->offer.ValueInt();
  ASSERT_GT(value, 0);
  Tap(tapped->btn);
  ASSERT_NE(adScreen(), nullptr) << "the rewarded video is on screen";
  // Nothing is paid before the video has been watched to the end.
  EXPECT_EQ(SaverData::Coin(), before);
  // Waits at most 240 frames and stops in the frame where the balance changes, which lets the next
  // checks see that no coin is flying yet at the moment of payment.
  ASSERT_GE(h.FramesUntil([&] { return SaverData::Coin() != before; }, 60 * 4), 0);
  EXPECT_EQ(SaverData::Coin(), before + value);
  EXPECT_EQ(effect()->FlyingCount(), 0) << "the coins leave after a short delay";
  h.Seconds(0.7);
  EXPECT_GT(effect()->FlyingCount(), 0);
  // Runs past the landing, so a second payment made when the coins arrive would show in the
  // balance.
  h.Seconds(3);
  EXPECT_EQ(effect()->FlyingCount(), 0);
  EXPECT_EQ(SaverData::Coin(), before + value) << "paid once";
}

TEST_F(CoinShop, ARewardWithNoOfferTappedPaysNothing) {
  const int before = SaverData::Coin();
  engine::LogCapture log;
  // Called directly, as if a video had just ended, though no cell was tapped since the shop
  // opened. With no offer to take a value from, it must log and leave the balance alone. The
  // capture is created first so that it catches the message.
  shop->OnVideoReward();
  EXPECT_EQ(SaverData::Coin(), before);
  EXPECT_TRUE(log.Contains("[CoinShop]"));
}

TEST_F(CoinShop, TheFlightSizeSetsHowManyCoinsFly) {
  struct Case {
    TypeCoinFly size;
    int coins;
  };
  GetCoinEffect* fx = effect();
  ASSERT_NE(fx, nullptr);
  // The flying coins come from this list, so it must hold enough for the largest case, 40.
  ASSERT_GE(fx->coins.size(), 40u);
  for (Case c : {Case{TypeCoinFly::Nah, 0}, Case{TypeCoinFly::Small, 10}, Case{TypeCoinFly::Medium, 15},
                 Case{TypeCoinFly::High, 25}, Case{TypeCoinFly::MegaSuperUltraBig, 40}}) {
    SCOPED_TRACE(int(c.size));
    game::EventDispatcher::Instance().Dispatch(game::EventKey::EffectGetCoin({540, 900}, c.size));
    h.Seconds(0.6);  // every coin has left
    EXPECT_EQ(fx->FlyingCount(), c.coins);
    // The count must be back at 0 before the next size starts; 10 coins left over from Small would
    // make Medium read 25 instead of 15.
    h.Seconds(2);  // the last one has landed and bounced
    EXPECT_EQ(fx->FlyingCount(), 0);
  }
}

TEST_F(CoinShop, CoinsLandOnTheCounter) {
  GetCoinEffect* fx = effect();
  // The target is sent before the flight starts. It differs from the start point on both axes, so
  // a coin that never moved fails both checks.
  game::EventDispatcher::Instance().Dispatch(game::EventKey::PositionGetCoin({100, 1800}));
  game::EventDispatcher::Instance().Dispatch(game::EventKey::EffectGetCoin({540, 600}, TypeCoinFly::Small));
  h.Seconds(2.05);  // the slowest coin (0.5 s wait, 0.5 s delay, 1 s flight) has arrived
  // Small sends 10 coins, and they are the first ten of the list.
  for (int i = 0; i < 10; ++i) {
    auto* rt = fx->coins[size_t(i)]->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, 100, 1) << i;
    EXPECT_NEAR(rt->anchoredPosition.y, 1800, 1) << i;
  }
}

TEST(CoinCurve, PassesThroughItsThreePoints) {
  const engine::Vec2 a{0, 0}, b{100, 300}, c{400, 0};
  struct Case {
    float t;
    engine::Vec2 at;
  };
  // The curve goes through b at t = 0.5, so b is not a Bezier control point: used as one, it would
  // give (150, 150) there instead of (100, 300). Values of t outside 0 to 1 are held at the ends,
  // so -1 gives a and 2 gives c.
  for (Case k : {Case{0, a}, Case{0.5f, b}, Case{1, c}, Case{-1, a}, Case{2, c}}) {
    engine::Vec2 p = GetCoinEffect::CurvePoint(a, b, c, k.t);
    EXPECT_NEAR(p.x, k.at.x, 1e-3) << k.t;
    EXPECT_NEAR(p.y, k.at.y, 1e-3) << k.t;
  }
}

}  // namespace

namespace {

// Every button of the home and the coin shop, tapped in turn: afterwards the player is either playing or
// can press play on the home (closing the shop first when it is in front, through its own button).
TEST_F(CoinShop, EveryButtonLeavesAWayBackToPlay) {
  // The lists are built once and used across many openings and closings, so they hold handles,
  // which the loop tests before each use.
  auto buttonsOf = [](game::Panel* p) {
    std::vector<engine::Handle<game::RippleButton>> out;
    for (auto* b : p->GetComponentsInChildren<game::RippleButton>()) out.emplace_back(b);
    return out;
  };
  // A tap may have started a video that covers the menus. Its close button shows up only after a
  // while, hence the wait of up to 600 frames; the screen is checked for null on each of them.
  auto closeAd = [&] {
    if (!adScreen()) return;
    ASSERT_GE(h.FramesUntil([&] { return adScreen() && adScreen()->IsCloseVisible(); }, 60 * 10), 0);
    Tap(adScreen()->closeButton);
    h.Seconds(0.5);
  };
  // A loaded level counts as playing. Otherwise at most four panels are closed, one per pass, so a
  // panel that refuses to close ends in false instead of an endless loop.
  auto backToPlay = [&] {
    if (levels()->LevelGo()) return true;
    // Close what the tap opened on top of the home: the shop by its back button, the out-of-hearts popup
    // by its close button, anything else by the back action.
    for (int i = 0; i < 4 && ui()->Front() && ui()->Front() != home(); ++i) {
      auto* popup = ui()->GetPanel<game::BonusLifePopup>();
      if (ui()->Front() == shop)
        Tap(shop->btnBackButton);
      else if (popup && ui()->Front() == popup)
        Tap(popup->close);
      else
        ui()->Back();
      h.Seconds(0.5);
    }
    return ui()->Front() == home() && home()->startGameButton->gameObject()->activeInHierarchy();
  };
  ui()->HideAll();
  ui()->Show<game::HomePanel>();
  const auto homeButtons = buttonsOf(home());
  ui()->ShowShop();
  h.Seconds(0.5);
  const auto shopButtons = buttonsOf(shop);
  ASSERT_FALSE(homeButtons.empty());
  ASSERT_GE(shopButtons.size(), 8u);
  for (bool inShop : {false, true}) {
    for (const auto& b : inShop ? shopButtons : homeButtons) {
      ASSERT_TRUE(b);
      SCOPED_TRACE(b->gameObject()->name());
      // Each button starts from the same state, whatever the previous tap opened: the home alone,
      // or the shop over it.
      ui()->HideAll();
      ui()->Show<game::HomePanel>();
      if (inShop) ui()->ShowShop();
      h.Seconds(0.5);
      // A button hidden in this state cannot be tapped by the player, so it is skipped rather than
      // failed.
      if (!b->gameObject()->activeInHierarchy()) continue;
      Tap(b);
      closeAd();
      h.Seconds(0.3);
      EXPECT_TRUE(backToPlay());
      // A level left loaded would make backToPlay return true for the buttons that follow,
      // whatever they did.
      if (levels()->LevelGo()) levels()->Clear();
    }
  }
}

}  // namespace
