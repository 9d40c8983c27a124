// The home panel as the player meets it: started into the menu scene, tapped through the real pointer.
#include <gtest/gtest.h>

#include <string>

#include <regex>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/Constants.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/level/LevelData.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/fetchBalance.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/NormalLifeShower.h"
#include "game/ui/RippleButton.h"
#include "MenuFixture.h"

namespace {

using game::SaverData;
using game::UIManagerSystem;

// Runs the home panel inside the real menu scene and checks what the player reads on it and where
// its buttons lead. A test writes the saved records or the account controller, lets the panel pick
// the change up through a new Show or a few simulated frames, then reads the labels, the panel
// stack or the level manager. Taps go through the fixture's pointer helper rather than straight to
// a button's handler. SetUp stops a test early when there is no home panel, because the tests use
// home() without checking it.
class Home : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(home(), nullptr);
  }
  // Both halves are needed: the first tells that the panel is on screen, the second that it is on
  // the manager's stack. A paused panel passes the second and fails the first.
  bool HomeUp() { return home()->gameObject()->activeInHierarchy() && ui()->Activing(home()); }
  // An empty handle counts as hidden, and so does a button whose parent is switched off.
  bool Visible(const engine::Handle<game::RippleButton>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

TEST_F(Home, OpensAtStartWithTheLevelCountersAndThePlayButton) {
  EXPECT_EQ(ui()->Front(), home());
  // The record counts from 0 and the caption from 1, so a record of 0 reads "Level 1".
  EXPECT_EQ(home()->levelText->text, "Level " + std::to_string(SaverData::LevelUnlocked() + 1));
  EXPECT_EQ(home()->coinText->text, std::to_string(SaverData::Coin()));
  EXPECT_EQ(home()->heartText->text, std::to_string(SaverData::Heart()));
  EXPECT_TRUE(Visible(home()->startGameButton));
  // The counters follow the records while the home is up.
  SaverData::SetCoin(SaverData::Coin() + 25);
  // There is no Show in between: a single frame has to be enough for the label to follow.
  h.Frames(1);
  EXPECT_EQ(home()->coinText->text, std::to_string(SaverData::Coin()));
}

TEST_F(Home, TheCaptionNamesTheFrontierLevelButNeverOnePastTheLast) {
  const int last = game::ResourcesControlData::Instance()->MaxLevel();
  // With more than two levels, last - 2 is at least 1, so that case does not fall together with
  // the case of record 0.
  ASSERT_GT(last, 2);
  struct Case {
    int unlocked;
    int shown;
  };
  // The caption is the record plus one, capped at the last level. With 10 levels, records 8 and 9
  // read 9 and 10, while 10 and 17 both stay at 10.
  for (Case c : {Case{0, 1}, Case{last - 2, last - 1}, Case{last - 1, last}, Case{last, last}, Case{last + 7, last}}) {
    SaverData::SetLevelUnlocked(c.unlocked);
    ui()->Show<game::HomePanel>();
    EXPECT_EQ(home()->levelText->text, "Level " + std::to_string(c.shown)) << "unlocked " << c.unlocked;
  }
}

TEST_F(Home, ButtonsToMenusWithoutATemplateAreHidden) {
  struct Case {
    engine::Handle<game::RippleButton> button;
    const char* target;
  };
  for (const Case& c : {Case{home()->settingButton, "SettingPopup"}, Case{home()->buttonShop, "ShopPanel"},
                        Case{home()->buttonSelectLevel, "SelectLevelPanel"}, Case{home()->buttonRoomShop, "RoomPanel"},
                        Case{home()->buttonCoinShop, "CoinShopPanel"}}) {
    ASSERT_TRUE(c.button) << c.target;
    // Checked in both directions: a button without a template must be hidden, and one with a
    // template must be visible.
    EXPECT_EQ(Visible(c.button), ui()->HasTemplate(c.target)) << c.target;
  }
  // The loop would also pass if the shop's template were gone, since both sides would then be
  // false, so this button is required outright.
  EXPECT_TRUE(Visible(home()->buttonCoinShop));
}

TEST_F(Home, PlayStartsTheFrontierLevelAndTheHomeGoesAway) {
  SaverData::SetLevelUnlocked(2);
  ui()->Show<game::HomePanel>();
  Tap(home()->startGameButton);
  h.Seconds(0.5);
  ASSERT_NE(levels(), nullptr);
  // The running level counts from 0 like the record, so record 2 starts the level that the caption
  // calls "Level 3".
  EXPECT_EQ(levels()->CurrentLevel(), 2);
  EXPECT_NE(levels()->LevelGo(), nullptr);
  EXPECT_FALSE(HomeUp());
  EXPECT_EQ(SaverData::Scenary(), "Scenary_0");
}

TEST_F(Home, WithNoHeartsPlayLeavesThePlayerOnTheHomeAndStartsNothing) {
  for (const char* scenario : {"Scenary_0", "Scenary_2"}) {
    SCOPED_TRACE(scenario);
    // Unlimited lives are turned off first, so that a count of 0 really leaves the player without
    // a heart.
    SaverData::SetUnlimitedHeart(false);
    SaverData::SetScenary(scenario);
    SaverData::SetHeart(0);
    ASSERT_EQ(SaverData::Heart(), 0);
    ui()->Show<game::HomePanel>();
    Tap(home()->startGameButton);
    h.Seconds(0.5);
    EXPECT_EQ(levels()->LevelGo(), nullptr);
    EXPECT_TRUE(HomeUp());
    // The out-of-hearts popup (or the immunity notice) opens over the home when it is built.
    const char* popup = std::string(scenario) == "Scenary_2" ? "ImmuneLifePopup" : "BonusLifePopup";
    if (ui()->HasTemplate(popup)) {
      ASSERT_NE(ui()->Front(), nullptr);
      EXPECT_EQ(ui()->Front()->TypeName(), popup);
      // The popup has to leave the home active underneath, not replace it.
      EXPECT_TRUE(home()->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(ui()->Front(), home());
    }
    // Clears the popup away, so that the second scenario does not start with the first one's
    // panels on the stack.
    ui()->HideAll();
  }
}

TEST_F(Home, TheCoinShopOpensOverTheHomeAndItsCloseButtonBringsTheHomeBack) {
  Tap(home()->buttonCoinShop);
  auto* shop = ui()->GetPanel<game::CoinShopPanel>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ui()->Front(), shop);
  EXPECT_TRUE(HomeUp());
  // Tap reads the button's centre once, before the press, so the pop-in is given time to settle
  // first.
  h.Seconds(0.5);
  Tap(shop->btnBackButton);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_EQ(ui()->Front(), home());
  // And play still works from there.
  Tap(home()->startGameButton);
  h.Seconds(0.5);
  EXPECT_NE(levels()->LevelGo(), nullptr);
}

TEST_F(Home, TheHandShowsOnTheFirstLevelsAndAfterThreeSecondsOtherwise) {
  // Record 3 shows the hand at once, while record 9 below must first hide it and then wait out
  // kHandDelay.
  SaverData::SetLevelUnlocked(3);
  ui()->Show<game::HomePanel>();
  EXPECT_TRUE(home()->handPlay->gameObject()->activeSelf());
  SaverData::SetLevelUnlocked(9);
  ui()->Show<game::HomePanel>();
  EXPECT_FALSE(home()->handPlay->gameObject()->activeSelf());
  // The extra 0.2 seconds put the check clearly past the delay instead of on its last frame.
  h.Seconds(game::HomePanel::kHandDelay + 0.2);
  EXPECT_TRUE(home()->handPlay->gameObject()->activeSelf());
}

// The lock of a level end stops every button, and each menu button stays usable after.
TEST_F(Home, TheMenuLockStopsClicks) {
  UIManagerSystem::SetIsLock(true);
  Tap(home()->buttonCoinShop);
  EXPECT_EQ(ui()->Front(), home());
  // The lock is static, so it has to be released by hand. Repeating the same tap with success
  // shows that the lock alone stopped the first one.
  UIManagerSystem::SetIsLock(false);
  Tap(home()->buttonCoinShop);
  EXPECT_NE(ui()->Front(), home());
}

// The heart counter of the home: the count with "Full", the clock to the next heart once one is missing,
// and a tap that brings the out-of-hearts popup over the home, whose close brings the home back.
TEST_F(Home, TheHeartCounterCountsDownToTheNextHeartAndOpensTheOutOfHeartsPopup) {
  game::NormalLifeShower* lives = home()->LifeShower();
  ASSERT_NE(lives, nullptr);
  ASSERT_TRUE(lives->textCountDown && lives->textCurrentLife && lives->showTime && lives->imgInfinity);
  EXPECT_TRUE(lives->isHome);
  EXPECT_EQ(home()->heartText.Get(), lives->textCurrentLife.Get()) << "one count on screen, not two";
  SaverData::SetHeart(game::Constants::MaxLives);
  // Called directly, so the checks below see the new count without a frame being run.
  lives->UpdateUI();
  EXPECT_EQ(lives->textCurrentLife->text, std::to_string(game::Constants::MaxLives));
  EXPECT_EQ(lives->textCountDown->text, "Full");
  EXPECT_FALSE(lives->imgInfinity->gameObject()->activeSelf());

  // A heart lost in a level: the home comes back and counts down from there.
  SaverData::SetHeart(2);
  ui()->HideAll();
  ui()->Show<game::HomePanel>();
  h.Seconds(1.5);
  EXPECT_EQ(lives->textCurrentLife->text, "2");
  // Only the shape is checked, because the remaining time depends on how long the test has run.
  // regex_match needs the whole text to fit, so "04:59" passes while "Full" and "4:59" do not.
  EXPECT_TRUE(std::regex_match(lives->textCountDown->text, std::regex(R"(\d\d:\d\d)"))) << lives->textCountDown->text;
  EXPECT_TRUE(lives->showTime->gameObject()->activeInHierarchy());

  Tap(lives->btnBonusLife);
  h.Seconds(0.5);
  auto* popup = ui()->GetPanel<game::BonusLifePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ui()->Front(), popup);
  EXPECT_TRUE(HomeUp());
  Tap(popup->close);
  h.Seconds(0.5);
  EXPECT_EQ(ui()->Front(), home());
}

TEST_F(Home, WhileLivesAreUnlimitedTheCounterShowsInfinityUnderTheLifeLabelAndTapsDoNothing) {
  game::NormalLifeShower* lives = home()->LifeShower();
  ASSERT_NE(lives, nullptr);
  SaverData::SetUnlimitedHeart(true);
  // No UpdateUI here: the counter has to notice the change on its own while the home is up.
  h.Frames(2);
  EXPECT_TRUE(lives->imgInfinity->gameObject()->activeInHierarchy());
  EXPECT_FALSE(lives->textCurrentLife->gameObject()->activeSelf());
  EXPECT_EQ(lives->textCountDown->text, engine::Localization::Get("Life"));
  Tap(lives->btnBonusLife);
  // The same tap opens the out-of-hearts popup when lives are limited, so the home staying in
  // front shows that it was ignored.
  EXPECT_EQ(ui()->Front(), home());
  SaverData::SetUnlimitedHeart(false);
}

// The sats header: the balance every frame, its glow only above 0, and a button only while the account
// controller holds the panel it opens.
TEST_F(Home, TheSatsHeaderShowsTheBalanceAndOnlyButtonsWithAPanel) {
  // The boot's login (to no server here) ends first, or its failure lands after the reset below.
  engine::WebRequests::WaitIdle(10);
  h.Frames(2);
  game::fetchBalance* header = home()->SatsHeader();
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(header->balanceText && header->attention);
  auto shown = [](const engine::Handle<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); };
  auto buttons = [&] {
    return std::string(shown(header->withdrawButton) ? "W" : "-") + (shown(header->leaderboardButton) ? "L" : "-") +
           (shown(header->luckyWheelButton) ? "F" : "-") + (shown(header->shareButton) ? "S" : "-");
  };
  // The game's own controller when it has one, else one that never logs in here (registered when
  // created, never started); either way it starts the test with no panels and no sats.
  auto* account = game::PlayfabGameController::Instance();
  if (!account) {
    account = engine::GameObject::Create("AccountForTest")->AddComponent<game::PlayfabGameController>();
    account->SetEnabled(false);
  }
  ASSERT_EQ(game::PlayfabGameController::Instance(), account);
  auto* c = account;
  const auto saved = std::make_tuple(c->WithdrawPanel, c->LeaderboardPanel, c->LuckyWheelPanel, c->SharePanel);
  c->WithdrawPanel = c->LeaderboardPanel = c->LuckyWheelPanel = c->SharePanel = {};
  const bool wasOffline = account->loginFailed;
  account->loginFailed = false;
  account->Totalsats = 0;
  h.Frames(2);
  EXPECT_EQ(header->balanceText->text, "0 sats");
  EXPECT_FALSE(header->attention->activeSelf());
  EXPECT_EQ(buttons(), "----") << "no panels: every button would do nothing";

  account->Totalsats = 12;
  h.Frames(2);
  EXPECT_EQ(header->balanceText->text, "12 sats");
  EXPECT_TRUE(header->attention->activeSelf());
  EXPECT_EQ(buttons(), "----");

  account->WithdrawPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("WithdrawForTest"));
  h.Frames(2);
  EXPECT_EQ(buttons(), "W---");
  account->LeaderboardPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("LeaderboardForTest"));
  account->LuckyWheelPanel = engine::Handle<engine::GameObject>(engine::GameObject::Create("WheelForTest"));
  h.Frames(2);
  EXPECT_EQ(buttons(), "WL--") << "the wheel was not there when the header started: it stays hidden";

  account->Totalsats = 0;
  h.Frames(2);
  EXPECT_EQ(header->balanceText->text, "0 sats");
  EXPECT_FALSE(header->attention->activeSelf());

  // Out of reach of the account, the header says so rather than showing a new account's balance.
  engine::Image* bolt = header->icon.Get();
  ASSERT_NE(bolt, nullptr);
  EXPECT_FALSE(bolt->greyScale);
  account->Totalsats = 7;
  account->loginFailed = true;
  h.Frames(2);
  EXPECT_EQ(header->balanceText->text, "offline");
  EXPECT_TRUE(bolt->greyScale);
  EXPECT_LT(bolt->color.a, 1.0f);
  EXPECT_FALSE(header->attention->activeSelf());
  account->loginFailed = false;
  h.Frames(2);
  EXPECT_EQ(header->balanceText->text, "7 sats");
  EXPECT_FALSE(bolt->greyScale);
  account->Totalsats = 0;
  account->loginFailed = wasOffline;
  std::tie(c->WithdrawPanel, c->LeaderboardPanel, c->LuckyWheelPanel, c->SharePanel) = saved;
}

}  // namespace
