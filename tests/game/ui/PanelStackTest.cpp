// The panel manager's stack, driven with the game's own panel templates.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UIManagerSystem.h"
#include "MenuFixture.h"

namespace {

using game::CoinShopPanel;
using game::HomePanel;
using game::ShowType;
using game::UIManagerSystem;

// A panel type that has no template.
class GhostPanel : public game::Panel {};

// Checks how the panel manager stacks, hides and restores panels, with the home panel and the coin
// shop as the two layers. SetUp empties the stack that the menu scene opened with, so each test
// builds its own order. Two facts are kept apart: Shown tells whether a panel's object is active,
// and Activing whether it is on the stack. Front is the top of that stack, and it is the panel
// that Hide and Back work on.
class PanelStack : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ui()->HideAll();
    ASSERT_EQ(ui()->Front(), nullptr);
  }
  bool Shown(game::Panel* p) { return p && p->gameObject()->activeSelf(); }
};

TEST_F(PanelStack, NamesAreTheClassNamesWithoutNamespace) {
  EXPECT_EQ(UIManagerSystem::NameOf<HomePanel>(), "HomePanel");
  EXPECT_EQ(UIManagerSystem::NameOf<CoinShopPanel>(), "CoinShopPanel");
}

TEST_F(PanelStack, DismissOnAnEmptyStackShowsAndPushes) {
  HomePanel* home = ui()->Show<HomePanel>({}, ShowType::DissmissCurrent);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(Shown(home));
  EXPECT_EQ(ui()->Front(), home);
  EXPECT_TRUE(ui()->Activing(home));
  EXPECT_FALSE(ui()->Activing(nullptr));
}

TEST_F(PanelStack, ShowingAShownPanelAgainReplaysItsShowWithoutPushingTwice) {
  HomePanel* home = ui()->Show<HomePanel>();
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent);
  ASSERT_NE(shop, nullptr);
  // Lets the pop-in finish at scale 1, so that the jump back to 1.2 below can only come from the
  // second Show.
  h.Seconds(0.5);
  ASSERT_TRUE(shop->mainPanel);
  EXPECT_NEAR(shop->mainPanel->transform().localScale().x, 1.0f, 1e-4);

  EXPECT_EQ(ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent), shop);
  // The pop-in starts over.
  EXPECT_NEAR(shop->mainPanel->transform().localScale().x, 1.2f, 1e-4);
  // One hide takes it off and the home is in front again: it was on the stack once.
  ui()->Hide<CoinShopPanel>();
  EXPECT_FALSE(Shown(shop));
  EXPECT_EQ(ui()->Front(), home);
  EXPECT_TRUE(Shown(home));
}

TEST_F(PanelStack, EachShowTypeTreatsTheFrontPanelItsWay) {
  struct Case {
    ShowType type;
    bool homeShown;
    bool homeStacked;
  };
  // Dismissing takes the home off the stack and hides it, pausing hides it but keeps its place,
  // and keeping leaves it both shown and stacked.
  for (Case c : {Case{ShowType::DissmissCurrent, false, false}, Case{ShowType::PauseCurrent, false, true},
                 Case{ShowType::KeepCurrent, true, true}}) {
    SCOPED_TRACE(int(c.type));
    // Without this, panels left by the previous case would still be on the stack and Activing
    // could answer for the wrong case.
    ui()->HideAll();
    HomePanel* home = ui()->Show<HomePanel>();
    CoinShopPanel* shop = ui()->Show<CoinShopPanel>({}, c.type);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ui()->Front(), shop);
    EXPECT_EQ(Shown(home), c.homeShown);
    EXPECT_EQ(ui()->Activing(home), c.homeStacked);
  }
}

TEST_F(PanelStack, HidingAPanelShownOverAPausedOneBringsThePausedOneBack) {
  HomePanel* home = ui()->Show<HomePanel>();
  ui()->Show<CoinShopPanel>({}, ShowType::PauseCurrent);
  ASSERT_FALSE(Shown(home));
  ui()->Hide<CoinShopPanel>();
  EXPECT_TRUE(Shown(home));
  EXPECT_EQ(ui()->Front(), home);
}

TEST_F(PanelStack, HidingAPanelThatIsNotInFrontLogsAndChangesNothing) {
  HomePanel* home = ui()->Show<HomePanel>();
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent);
  engine::LogCapture log;
  // The home is on the stack but under the shop, and Hide takes off only the front panel, so the
  // request is refused with an error.
  ui()->Hide<HomePanel>();
  EXPECT_TRUE(log.Contains("[Menu] HomePanel is not in current activing!", engine::LogLevel::Error));
  EXPECT_EQ(ui()->Front(), shop);
  EXPECT_TRUE(Shown(home));
  EXPECT_TRUE(Shown(shop));
  EXPECT_TRUE(ui()->Activing(home));
}

TEST_F(PanelStack, AMissingTemplateAnswersNothingAndLeavesTheCurrentPanelUp) {
  HomePanel* home = ui()->Show<HomePanel>();
  engine::LogCapture log;
  // DissmissCurrent would normally remove the home. The missing template has to be noticed before
  // that happens, or the player would be left with no panel at all.
  EXPECT_EQ(ui()->Show<GhostPanel>({}, ShowType::DissmissCurrent), nullptr);
  EXPECT_TRUE(log.Contains("[Menu] Can't find prefab at path Resources/Prefabs/UI/GhostPanel/GhostPanel",
                           engine::LogLevel::Error));
  EXPECT_EQ(ui()->ShowNamed("NoSuchPanel"), nullptr);
  EXPECT_FALSE(ui()->HasTemplate("NoSuchPanel"));
  EXPECT_EQ(ui()->Front(), home);
  EXPECT_TRUE(Shown(home));
}

TEST_F(PanelStack, BackClosesTheFrontPanelUnlessItRefuses) {
  HomePanel* home = ui()->Show<HomePanel>();
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>({}, ShowType::PauseCurrent);
  // With this flag off the panel stays in front when the player goes back; the second Back, with
  // the flag on, closes it.
  shop->physicBackEnable = false;
  ui()->Back();
  EXPECT_EQ(ui()->Front(), shop);
  shop->physicBackEnable = true;
  ui()->Back();
  EXPECT_FALSE(Shown(shop));
  EXPECT_EQ(ui()->Front(), home);
  EXPECT_TRUE(Shown(home));
}

TEST_F(PanelStack, HideAllEmptiesTheStackAndHidesEveryPanel) {
  HomePanel* home = ui()->Show<HomePanel>();
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent);
  ui()->HideAll();
  EXPECT_EQ(ui()->Front(), nullptr);
  EXPECT_FALSE(Shown(home));
  EXPECT_FALSE(Shown(shop));
  // An empty stack: hiding and going back do nothing.
  engine::LogCapture log;
  ui()->Hide<HomePanel>();
  ui()->Back();
  // Nothing at all is logged here, unlike hiding a panel that lies under another one.
  EXPECT_FALSE(log.Contains("[Menu]"));
}

TEST_F(PanelStack, ADuplicateIsASecondCopyThatGoesAwayWhenHidden) {
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>();
  CoinShopPanel* copy = ui()->Show<CoinShopPanel>({}, ShowType::Duplicate);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shop);
  EXPECT_TRUE(copy->duplicated);
  // Lookup by type still answers with the first panel, so the copy is reachable only through the
  // pointer that Show returned.
  EXPECT_EQ(ui()->GetPanel<CoinShopPanel>(), shop);
  // A handle goes empty when its object is destroyed, whereas the raw pointer could not be tested
  // after that.
  engine::Handle<CoinShopPanel> gone(copy);
  // The type names both panels; the copy is the one hidden because it is in front.
  ui()->Hide<CoinShopPanel>();
  h.Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(ui()->Front(), shop);
}

TEST_F(PanelStack, APopupFadesItsBackgroundBackToTheAuthoredAlpha) {
  CoinShopPanel* shop = ui()->Show<CoinShopPanel>();
  ASSERT_TRUE(shop->backGround);
  EXPECT_FLOAT_EQ(shop->backGround->color.a, 0.0f);  // starts from clear
  h.Seconds(0.5);
  // The authored alpha is read from the finished fade instead of being written into the test. The
  // check that it is above 0.5 makes sure the fade really ran.
  const float target = shop->backGround->color.a;
  EXPECT_GT(target, 0.5f);
  // Shown again mid-fade, it still ends on the authored alpha rather than on the half-faded one.
  ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent);
  // Three frames leave the fade partway, which is where a panel that took its current alpha as the
  // new target would end too faint.
  h.Frames(3);
  ui()->Show<CoinShopPanel>({}, ShowType::KeepCurrent);
  h.Seconds(0.5);
  EXPECT_NEAR(shop->backGround->color.a, target, 1e-4);
}

}  // namespace
