// The loop a player lives in, played through the pointer only: home, play, pins, result, video bonus,
// next level; a loss that costs a life; the home with no hearts left; the gift box. Each step leaves a
// screenshot under <build>/screenshots/loop/ for a look at the screens as they really come up.
#include "LoopFixture.h"

#include "game/ui/BonusLifePopup.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameTopPanel.h"

namespace looptest {
namespace {

class FromTheLogo : public LoopTest {
 protected:
  std::string StartScene() const override { return ""; }
};

TEST_F(FromTheLogo, WinLevelOneTakeTheFiveFoldBonusAndLandOnLevelTwo) {
  LoopGame& G = *g;
  ASSERT_EQ(SaverData::LevelUnlocked(), 0);
  ASSERT_EQ(SaverData::Heart(), SaverData::kMaxHeart);
  EXPECT_EQ(LoopGame::TextOf(G.home()->levelText.Get()), "Level 1");
  EXPECT_TRUE(G.h.Screenshot(ShotPath("home")));

  // The coin shop on the way: it opens over the home and its back button returns there.
  ASSERT_TRUE(LoopGame::Shown(G.home()->buttonCoinShop.Get()));
  G.Tap(G.home()->buttonCoinShop.Get());
  ASSERT_EQ(G.FrontName(), "CoinShopPanel");
  G.h.Seconds(0.5);
  EXPECT_TRUE(G.h.Screenshot(ShotPath("coin_shop")));
  G.Tap(G.ui()->GetPanel<game::CoinShopPanel>()->btnBackButton.Get());
  ASSERT_EQ(G.FrontName(), "HomePanel");

  const int coins = SaverData::Coin();
  ASSERT_NO_FATAL_FAILURE(G.Play());
  ASSERT_EQ(G.levels()->CurrentLevel(), 0);
  auto* bar = dynamic_cast<game::IngamePanel*>(G.ui()->Front());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(LoopGame::TextOf(bar->topPanel->txtLevel.Get()), "Level 1");
  EXPECT_EQ(bar->topPanel->process.size(), 5u) << "the five-stage strip";
  EXPECT_TRUE(LoopGame::Shown(bar->topPanel->replayButton.Get()));
  EXPECT_TRUE(LoopGame::Shown(bar->topPanel->homeButton.Get()));
  EXPECT_TRUE(LoopGame::Shown(bar->bottomPanel->btnSkip.Get()));
  EXPECT_TRUE(G.h.Screenshot(ShotPath("in_level_bar")));

  G.TapWorld(kLevel1Pin);
  ASSERT_TRUE(G.WaitFront("NewResultPanel", 20)) << "level 1 was not won by its pin; front " << G.FrontName();
  game::NewResultPanel* p = G.result();
  EXPECT_FALSE(LoopGame::Shown(p->btnClaim.Get())) << "next waits";
  const double closing = G.CloseAd();
  EXPECT_TRUE(LoopGame::Shown(p->win.Get()));
  EXPECT_FALSE(LoopGame::Shown(p->lose.Get()));
  EXPECT_EQ(LoopGame::TextOf(p->txtCoinBonus.Get()), "+30");
  EXPECT_EQ(SaverData::Coin(), coins + 30) << "the payout is credited with the result";
  EXPECT_EQ(SaverData::LevelUnlocked(), 1);
  EXPECT_TRUE(LoopGame::Shown(p->watchGetReward.Get()));
  // "Next" comes 1.5 s after the result appeared (the interstitial's time counts).
  G.h.Seconds(game::NewResultPanel::kClaimDelay - 0.15 - closing);
  EXPECT_FALSE(LoopGame::Shown(p->btnClaim.Get())) << "next waits";
  G.h.Seconds(0.3);
  EXPECT_TRUE(LoopGame::Shown(p->btnClaim.Get()));
  EXPECT_TRUE(G.h.Screenshot(ShotPath("win")));

  ASSERT_NO_FATAL_FAILURE(G.WatchVideoFrom(p->watchGetReward.Get(), "ad_on_screen"));
  EXPECT_EQ(SaverData::Coin(), coins + 5 * 30) << "five times the level's coins in all";
  ASSERT_TRUE(G.WaitLevel(1)) << "level 2 follows the bonus; front " << G.FrontName();
  EXPECT_EQ(LoopGame::TextOf(bar->topPanel->txtLevel.Get()), "Level 2");
  EXPECT_EQ(SaverData::Heart(), SaverData::kMaxHeart) << "a win costs no life";
  G.h.Seconds(2);
  EXPECT_EQ(SaverData::Coin(), coins + 5 * 30) << "the bonus is paid once";
}

// Levels lost by their losing order. On the first three frontier levels a loss only replays; from
// frontier 3 it costs a life and shows the loss screen, whichever level was played.
TEST_F(LoopTest, ALossCostsALifeFromFrontierThree) {
  struct Case {
    const char* what;
    int frontier;
    int level;  // index played
    bool fromHome;
    engine::Vec2 losingPin;
    bool lifeLost;
  };
  for (const Case c : {Case{"level 3 at frontier 2", 2, 2, true, kLevel3Gate, false},
                       Case{"level 3 replayed at frontier 3", 3, 2, false, kLevel3Gate, true},
                       Case{"level 4 at frontier 3", 3, 3, true, kLevel4GoblinGate, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Boot());
    LoopGame& G = *g;
    SaverData::SetLevelUnlocked(c.frontier);
    G.ShowHome();
    if (c.fromHome) {
      ASSERT_NO_FATAL_FAILURE(G.Play());
    } else {
      // An older level, started as the level list would start it.
      G.levels()->LoadLevel(c.level, false, true);
      ASSERT_TRUE(G.WaitLevel(c.level));
      G.h.Seconds(0.3);
    }
    ASSERT_EQ(G.levels()->CurrentLevel(), c.level);
    const uint64_t first = G.levels()->LevelGo()->GetInstanceID();
    G.TapWorld(c.losingPin);
    if (!c.lifeLost) {
      // The replay comes by itself, with no result screen.
      ASSERT_GE(G.h.FramesUntil([&] { return G.LevelRunning() && G.levels()->LevelGo()->GetInstanceID() != first; },
                                60 * 20),
                0)
          << "not lost by its losing pin";
      EXPECT_EQ(G.levels()->CurrentLevel(), c.level);
      EXPECT_NE(G.FrontName(), "NewResultPanel");
      EXPECT_EQ(SaverData::Heart(), SaverData::kMaxHeart);
      continue;
    }
    game::NewResultPanel* p = G.WaitResult();
    ASSERT_NE(p, nullptr) << "not lost by its losing pin; front " << G.FrontName();
    EXPECT_TRUE(LoopGame::Shown(p->lose.Get()));
    EXPECT_FALSE(LoopGame::Shown(p->win.Get()));
    EXPECT_EQ(SaverData::Heart(), SaverData::kMaxHeart - 1);
    EXPECT_EQ(SaverData::LevelUnlocked(), c.frontier);
    EXPECT_TRUE(LoopGame::Shown(p->tryAgain.Get()));
    EXPECT_TRUE(LoopGame::Shown(p->skip.Get()));
    if (c.fromHome) {
      EXPECT_TRUE(G.h.Screenshot(ShotPath("loss")));
    }
    if (c.fromHome) {
      // The home counts the life lost.
      G.Tap(p->goHome.Get());
      ASSERT_TRUE(G.WaitFront("HomePanel", 2)) << "front " << G.FrontName();
      EXPECT_EQ(LoopGame::TextOf(G.home()->heartText.Get()), std::to_string(SaverData::kMaxHeart - 1));
    } else {
      // Replay plays the same level again.
      G.Tap(p->tryAgain.Get());
      EXPECT_TRUE(G.WaitLevel(c.level)) << "front " << G.FrontName();
    }
  }
}

TEST_F(LoopTest, WithNoHeartsPlayOpensTheOutOfHeartsPopup) {
  LoopGame& G = *g;
  SaverData::SetUnlimitedHeart(false);
  SaverData::SetHeart(0);
  G.ShowHome();
  EXPECT_EQ(LoopGame::TextOf(G.home()->heartText.Get()), "0");
  G.Tap(G.home()->startGameButton.Get());
  G.h.Seconds(0.5);
  EXPECT_FALSE(G.LevelRunning());
  ASSERT_EQ(G.FrontName(), "BonusLifePopup");
  EXPECT_TRUE(G.home()->gameObject()->activeInHierarchy()) << "the popup opens over the home";
  EXPECT_TRUE(G.h.Screenshot(ShotPath("out_of_hearts")));
  auto* popup = G.ui()->GetPanel<game::BonusLifePopup>();
  G.Tap(popup->close.Get());
  G.h.Seconds(0.5);
  EXPECT_EQ(G.FrontName(), "HomePanel");
}

TEST_F(LoopTest, WinningTheFifthLevelOpensTheGiftBox) {
  LoopGame& G = *g;
  SaverData::SetLevelUnlocked(4);
  G.ShowHome();
  ASSERT_NO_FATAL_FAILURE(G.Play());
  ASSERT_EQ(G.levels()->CurrentLevel(), 4);
  G.TapWorld(kLevel5HeroPin);
  game::NewResultPanel* p = G.WaitResult();
  ASSERT_NE(p, nullptr) << "level 5 was not won by its hero pin; front " << G.FrontName();
  ASSERT_EQ(SaverData::LevelUnlocked(), 5);
  ASSERT_TRUE(LoopGame::Shown(p->gift.Get()));
  EXPECT_TRUE(LoopGame::Shown(p->btnGetGift.Get()));
  G.h.Seconds(game::NewResultPanel::kNoThanksDelay - 0.4 + 0.1);
  EXPECT_TRUE(LoopGame::Shown(p->noGetGift.Get()));
  EXPECT_TRUE(G.h.Screenshot(ShotPath("gift_box")));
  G.Tap(p->noGetGift.Get());
  EXPECT_FALSE(LoopGame::Shown(p->gift.Get()));
  EXPECT_TRUE(LoopGame::Shown(p->win.Get()));
}

}  // namespace
}  // namespace looptest
