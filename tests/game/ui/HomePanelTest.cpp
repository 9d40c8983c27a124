// The home panel as the player meets it: started into the menu scene, tapped through the real pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/level/LevelData.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/RippleButton.h"
#include "MenuFixture.h"

namespace {

using game::SaverData;
using game::UIManagerSystem;

class Home : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(home(), nullptr);
  }
  bool HomeUp() { return home()->gameObject()->activeInHierarchy() && ui()->Activing(home()); }
  bool Visible(const engine::Handle<game::RippleButton>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

TEST_F(Home, OpensAtStartWithTheLevelCountersAndThePlayButton) {
  EXPECT_EQ(ui()->Front(), home());
  EXPECT_EQ(home()->levelText->text, "Level " + std::to_string(SaverData::LevelUnlocked() + 1));
  EXPECT_EQ(home()->coinText->text, std::to_string(SaverData::Coin()));
  EXPECT_EQ(home()->heartText->text, std::to_string(SaverData::Heart()));
  EXPECT_TRUE(Visible(home()->startGameButton));
  // The counters follow the records while the home is up.
  SaverData::SetCoin(SaverData::Coin() + 25);
  h.Frames(1);
  EXPECT_EQ(home()->coinText->text, std::to_string(SaverData::Coin()));
}

TEST_F(Home, TheCaptionNamesTheFrontierLevelButNeverOnePastTheLast) {
  const int last = game::ResourcesControlData::Instance()->MaxLevel();
  ASSERT_GT(last, 2);
  struct Case {
    int unlocked;
    int shown;
  };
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
    EXPECT_EQ(Visible(c.button), ui()->HasTemplate(c.target)) << c.target;
  }
  EXPECT_TRUE(Visible(home()->buttonCoinShop));
}

TEST_F(Home, PlayStartsTheFrontierLevelAndTheHomeGoesAway) {
  SaverData::SetLevelUnlocked(2);
  ui()->Show<game::HomePanel>();
  Tap(home()->startGameButton);
  h.Seconds(0.5);
  ASSERT_NE(levels(), nullptr);
  EXPECT_EQ(levels()->CurrentLevel(), 2);
  EXPECT_NE(levels()->LevelGo(), nullptr);
  EXPECT_FALSE(HomeUp());
  EXPECT_EQ(SaverData::Scenary(), "Scenary_0");
}

TEST_F(Home, WithNoHeartsPlayLeavesThePlayerOnTheHomeAndStartsNothing) {
  for (const char* scenario : {"Scenary_0", "Scenary_2"}) {
    SCOPED_TRACE(scenario);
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
      EXPECT_TRUE(home()->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(ui()->Front(), home());
    }
    ui()->HideAll();
  }
}

TEST_F(Home, TheCoinShopOpensOverTheHomeAndItsCloseButtonBringsTheHomeBack) {
  Tap(home()->buttonCoinShop);
  auto* shop = ui()->GetPanel<game::CoinShopPanel>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(ui()->Front(), shop);
  EXPECT_TRUE(HomeUp());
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
  SaverData::SetLevelUnlocked(3);
  ui()->Show<game::HomePanel>();
  EXPECT_TRUE(home()->handPlay->gameObject()->activeSelf());
  SaverData::SetLevelUnlocked(9);
  ui()->Show<game::HomePanel>();
  EXPECT_FALSE(home()->handPlay->gameObject()->activeSelf());
  h.Seconds(game::HomePanel::kHandDelay + 0.2);
  EXPECT_TRUE(home()->handPlay->gameObject()->activeSelf());
}

// The lock of a level end stops every button, and each menu button stays usable after.
TEST_F(Home, TheMenuLockStopsClicks) {
  UIManagerSystem::SetIsLock(true);
  Tap(home()->buttonCoinShop);
  EXPECT_EQ(ui()->Front(), home());
  UIManagerSystem::SetIsLock(false);
  Tap(home()->buttonCoinShop);
  EXPECT_NE(ui()->Front(), home());
}

}  // namespace
