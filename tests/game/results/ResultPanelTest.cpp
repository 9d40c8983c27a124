// The result screens as the player meets them: the payout, the five-fold video, the gift box of every
// fifth level, the loss view, and that nothing earned is lost by leaving early.
#include "ResultsFixture.h"

#include "engine/core/Engine.h"
#include "game/data/Constants.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/BonusLifePopup.h"

namespace resultstest {
namespace {

using game::Constants;
using game::NewResultPanel;

// Drives the result panel through the fixture's Finish, then taps buttons or calls panel methods
// and compares the saved coins, frontier, skins and current level with what is on screen. Finish
// sets the frontier, applies the outcome, shows the panel and lets 0.4 seconds pass, so a check
// timed from the moment of showing subtracts that 0.4. Levels passed to Finish count from 1 while
// CurrentLevel counts from 0: after winning level 7, a CurrentLevel of 7 means the eighth level
// runs. Balances are read before the step under test, so each comparison covers that step's coins
// alone.
TEST_F(ResultsTest, AWinPaysTheLevelsCoinsAtOnceAndOffersNextAfterADelay) {
  struct Case {
    bool doubleCoin;
    int payout;
  };
  for (const Case c : {Case{false, 30}, Case{true, 60}}) {
    SCOPED_TRACE(c.doubleCoin ? "double coins" : "plain");
    SaverData::Player().dc = c.doubleCoin;
    const int before = SaverData::Coin();
    // The second round starts with the first round's result still up, so it is hidden before the
    // next one is shown.
    ui()->HideAll();
    NewResultPanel* p = Finish(7, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Shown(p->win.Get()));
    EXPECT_FALSE(Shown(p->lose.Get()));
    EXPECT_EQ(TextOf(p->txtCoinBonus.Get()), "+" + std::to_string(c.payout));
    EXPECT_EQ(SaverData::Coin(), before + c.payout);
    EXPECT_TRUE(Shown(p->watchGetReward.Get()));
    EXPECT_FALSE(Shown(p->btnClaim.Get())) << "next waits";
    // Finish has already used 0.4 seconds of the delay; this waits out the rest plus 0.05, landing
    // just after the button is due.
    h.Seconds(NewResultPanel::kClaimDelay - 0.4 + 0.05);
    EXPECT_TRUE(Shown(p->btnClaim.Get()));
    EXPECT_FALSE(Shown(p->gift.Get())) << "frontier 7 has no gift";
    EXPECT_TRUE(Shown(p->btnRoom.Get())) << "slot 0 of room 0 is open and bare";
    h.Seconds(0.6);
  }
}

// The replay passes frontier 8 for level 2, so the win leaves the frontier where it was. The gift
// bar starts at 10 rather than zero so that both a rise and a reset would show.
TEST_F(ResultsTest, AWonReplayOfAnOldLevelPaysTheSameAndMovesNoGiftTrack) {
  SaverData::SetPercentGift(10);
  const int before = SaverData::Coin();
  NewResultPanel* p = Finish(2, true, /*frontier=*/8);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(SaverData::Coin(), before + Constants::CoinPerLevel);
  EXPECT_EQ(SaverData::LevelUnlocked(), 8);
  EXPECT_FLOAT_EQ(SaverData::PercentGift(), 10) << "only frontier wins fill the gift bar";
}

TEST_F(ResultsTest, NextLevelStartsTheFollowingLevelAndDismissesTheResult) {
  NewResultPanel* p = Finish(4, true);
  h.Seconds(NewResultPanel::kClaimDelay);
  ASSERT_TRUE(Shown(p->btnClaim.Get()));
  Tap(p->btnClaim.Get());
  h.Seconds(1);
  // Level 4 has index 3, so index 4 is the level after it.
  EXPECT_EQ(manager()->CurrentLevel(), 4);
  EXPECT_FALSE(Shown(p)) << "the in-level bar took its place";
}

// The win itself pays 30 doubled to 60. The video then adds four more shares, 4 x 60 = 240, which
// brings the total to 300, or five times the doubled payout.
TEST_F(ResultsTest, TheFiveFoldVideoPaysFourTimesMoreAndStartsTheNextLevel) {
  SaverData::Player().dc = true;
  const int before = SaverData::Coin();
  NewResultPanel* p = Finish(7, true);
  ASSERT_EQ(SaverData::Coin(), before + 60);
  WatchVideoFrom(p->watchGetReward.Get());
  EXPECT_EQ(SaverData::Coin(), before + 60 + 240) << "five times the level's coins in all";
  EXPECT_TRUE(sink.Has("x5coin_level_7"));
  h.Seconds(0.5);
  EXPECT_EQ(manager()->CurrentLevel(), 7) << "the next level started";

  // Spent for the rest of the run: later wins show it inactive.
  NewResultPanel* again = Finish(8, true);
  ASSERT_EQ(again, p) << "the panel is reused";
  EXPECT_FALSE(p->watchGetReward->interactable);
}

// Calls CoinsReward directly, so no video is involved. The balance must already be right before
// the panel is destroyed, because nothing on the panel can finish the payment afterwards.
TEST_F(ResultsTest, TheFiveFoldBonusIsKeptWhenThePanelGoesAwayBeforeTheCoinsFly) {
  const int before = SaverData::Coin();
  NewResultPanel* p = Finish(7, true);
  p->CoinsReward();
  EXPECT_EQ(SaverData::Coin(), before + 5 * Constants::CoinPerLevel) << "credited with the reward";
  engine::Destroy(p->gameObject());
  // Leaves time for a late second credit to land; the total must stay at 30 + 120 = 150 above the
  // start.
  h.Seconds(2.5);
  EXPECT_EQ(SaverData::Coin(), before + 5 * Constants::CoinPerLevel) << "and paid once";
}

class NoFillTest : public ResultsTest {
 protected:
  // The rate has to go through the constructor: the base writes it to the settings file before the
  // harness starts the game from that folder. At 0 no video ever loads.
  NoFillTest() : ResultsTest(0) {}
};

TEST_F(NoFillTest, WithNoVideoTheFiveFoldButtonPaysNothing) {
  const int before = SaverData::Coin();
  NewResultPanel* p = Finish(7, true);
  h.Seconds(1);
  Tap(p->watchGetReward.Get());
  h.Seconds(5);
  EXPECT_EQ(SaverData::Coin(), before + Constants::CoinPerLevel);
  EXPECT_TRUE(p->watchGetReward->interactable);
  // Index 6 is level 7 itself, so the tap has not moved the game on.
  EXPECT_EQ(manager()->CurrentLevel(), 6) << "still on the result";
}

// ---- the gift box ----

TEST_F(ResultsTest, EveryFifthFrontierOpensTheGiftBoxWhoseVideoGivesCoins) {
  NewResultPanel* p = Finish(10, true);  // the frontier becomes 10
  ASSERT_EQ(SaverData::LevelUnlocked(), 10);
  ASSERT_TRUE(Shown(p->gift.Get()));
  EXPECT_TRUE(Shown(p->topPartGift.Get()));
  EXPECT_TRUE(Shown(p->btnGetGift.Get()));
  EXPECT_FALSE(Shown(p->noGetGift.Get())) << "no, thanks comes later";
  h.Seconds(NewResultPanel::kNoThanksDelay - 0.4 + 0.05);
  EXPECT_TRUE(Shown(p->noGetGift.Get()));
  EXPECT_EQ(TextOf(p->contain.Get()), engine::Localization::Get("NO_THANKS"));
  EXPECT_TRUE(h.Screenshot(ShotPath("gift_closed")));

  // Read after the win was paid, so the difference below is the gift alone.
  const int before = SaverData::Coin();
  WatchVideoFrom(p->btnGetGift.Get());
  EXPECT_EQ(SaverData::Coin(), before + Constants::CoinPerGift);
  EXPECT_TRUE(sink.Has("gift_level_10"));
  h.Seconds(0.3);
  EXPECT_TRUE(Shown(p->groupCoinGift.Get()));
  EXPECT_FALSE(Shown(p->skinGift.Get()));
  EXPECT_FALSE(Shown(p->topPartGift.Get()));
  EXPECT_EQ(TextOf(p->coinGift.Get()), "400");
  EXPECT_EQ(TextOf(p->contain.Get()), engine::Localization::Get("TAP_TO_CONTINUE"));
  EXPECT_TRUE(h.Screenshot(ShotPath("gift_coins")));
  Tap(p->btnTapAnyWhere.Get());
  EXPECT_FALSE(Shown(p->gift.Get()));
  EXPECT_TRUE(Shown(p->win.Get()));
}

// Finish takes the frontier from before the win. Level 5 at frontier 4 moves it to 5 and earns a
// gift, while a replay of level 2 leaves it at 15, still a multiple of five. Frontiers 7 and 9
// stay put and give none.
TEST_F(ResultsTest, TheGiftBoxFollowsTheFrontierNotTheLevelPlayed) {
  struct Case {
    int number, frontier;
    bool gift;
  };
  for (const Case c : {Case{5, 4, true}, Case{2, 15, true}, Case{7, 7, false}, Case{3, 9, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.number) + " frontier " + std::to_string(c.frontier));
    ui()->HideAll();
    NewResultPanel* p = Finish(c.number, true, c.frontier);
    EXPECT_EQ(Shown(p->gift.Get()), c.gift);
  }
}

TEST_F(ResultsTest, TheGiftOfFrontierFiveIsANewSkinOwnedAndWornAtOnce) {
  NewResultPanel* p = Finish(5, true);
  ASSERT_EQ(SaverData::LevelUnlocked(), 5);
  ASSERT_TRUE(Shown(p->gift.Get()));
  const int coins = SaverData::Coin();
  // Takes the gift without a video. Ownership and the worn skin are checked before any frame runs,
  // so the grant cannot depend on the opening animation.
  p->GiftGet();
  const int skin = SaverData::CurrentSkinHeroSelect();
  EXPECT_NE(skin, 0);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, skin));
  EXPECT_EQ(SaverData::Coin(), coins) << "a skin, not coins";
  h.Seconds(0.3);
  EXPECT_TRUE(Shown(p->skinGift.Get()));
  EXPECT_TRUE(h.Screenshot(ShotPath("gift_skin")));
  engine::Destroy(p->gameObject());  // the skin outlives the panel
  h.Seconds(0.5);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, skin));
}

TEST_F(ResultsTest, WithNoSkinLeftTheSkinGiftTurnsIntoCoins) {
  const auto* hero = game::ResourcesControlData::Instance()->Heroes().GetHeroDataID(0);
  ASSERT_NE(hero, nullptr);
  // Owning every skin of hero 0 leaves the gift nothing to hand out. The balance is read later, so
  // these purchases do not disturb the comparison.
  for (const auto& s : hero->skins) SaverData::BuyHeroSkin(0, s.id);
  NewResultPanel* p = Finish(50, true);
  ASSERT_TRUE(Shown(p->gift.Get()));
  const int coins = SaverData::Coin();
  p->GiftGet();
  EXPECT_EQ(SaverData::Coin(), coins + Constants::CoinPerGift);
  h.Seconds(0.3);
  EXPECT_TRUE(Shown(p->groupCoinGift.Get()));
}

// ---- the loss view ----

TEST_F(ResultsTest, ALossShowsReplayAndSkipAndPaysNothing) {
  const int before = SaverData::Coin();
  NewResultPanel* p = Finish(6, false);
  EXPECT_TRUE(Shown(p->lose.Get()));
  EXPECT_FALSE(Shown(p->win.Get()));
  EXPECT_TRUE(Shown(p->tryAgain.Get()));
  EXPECT_TRUE(Shown(p->skip.Get()));
  EXPECT_EQ(SaverData::Coin(), before);
  EXPECT_EQ(p->Payout(), 0);
  EXPECT_TRUE(sink.Has("lose_level_6"));

  Tap(p->tryAgain.Get());
  h.Seconds(0.5);
  // Index 5 is level 6, the one just lost.
  EXPECT_EQ(manager()->CurrentLevel(), 5) << "the same level again";
  EXPECT_FALSE(Shown(p));
}

TEST_F(ResultsTest, ReplayWithNoHeartsOpensTheOutOfHeartsPopupInsteadOfTheResult) {
  NewResultPanel* p = Finish(6, false);
  SaverData::Player().heart = 0;
  SaverData::Config().thi = 0;
  // Stops here unless the two fields above really leave no hearts; otherwise the replay would
  // start a level and the popup checks would mean nothing.
  ASSERT_EQ(SaverData::Heart(), 0);
  Tap(p->tryAgain.Get());
  h.Seconds(0.5);
  auto* popup = ui()->GetPanel<game::BonusLifePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup));
  EXPECT_FALSE(Shown(p)) << "one popup at a time: the result steps aside";
  // Shown looks at whether the object is active in the scene, Activing at whether the manager
  // still holds the panel. Both are needed to tell a panel that waits from one that was closed.
  EXPECT_TRUE(ui()->Activing(p)) << "and waits under it";
  EXPECT_EQ(manager()->LevelGo(), nullptr) << "no level started";

  Tap(popup->close.Get());
  h.Seconds(0.5);
  EXPECT_TRUE(Shown(p)) << "closing the popup brings the result back";
  EXPECT_EQ(ui()->Front(), p);

  // A heart won in the popup replays at once.
  Tap(p->tryAgain.Get());
  h.Seconds(0.5);
  // The pointer was fetched before the popup was closed the first time, so the test relies on the
  // same popup object being opened again.
  popup->RewardLive();
  h.Seconds(game::BonusLifePopup::kThanksDelay + 0.1);
  ASSERT_TRUE(popup->ShowsThanks());
  Tap(popup->back.Get());
  h.Seconds(0.5);
  EXPECT_NE(manager()->LevelGo(), nullptr) << "the level is played again";
  EXPECT_FALSE(Shown(p));
}

TEST_F(ResultsTest, ANewSkinWonWithTheResultIsAnnouncedOnceTheResultHasGone) {
  NewResultPanel* p = Finish(6, true);
  game::AnnouncePopup::ShowAnnounceGift({0, 1, true}, nullptr);
  h.Seconds(0.5);
  auto* announce = ui()->GetPanel<game::AnnouncePopup>();
  // Null is accepted because the popup need not have been created while it waits its turn. It is
  // fetched again after the result closes for the same reason.
  EXPECT_TRUE(announce == nullptr || !Shown(announce)) << "not over the result";
  EXPECT_TRUE(Shown(p));
  Tap(p->home.Get());
  h.Seconds(0.5);
  announce = ui()->GetPanel<game::AnnouncePopup>();
  ASSERT_NE(announce, nullptr);
  EXPECT_TRUE(Shown(announce)) << "its turn came when the result closed";
  EXPECT_EQ(ui()->Front(), announce);
}

TEST_F(ResultsTest, TheSkipVideoCreditsTheSkipAtOnceAndStartsTheNextLevel) {
  NewResultPanel* p = Finish(6, false);
  WatchVideoFrom(p->skip.Get());
  // The loss left the frontier at 5, so 6 comes from the skip. It is checked before the wait
  // below, which only the start of the next level needs.
  EXPECT_EQ(SaverData::LevelUnlocked(), 6) << "the skipped level counts as passed";
  h.Seconds(0.6);
  EXPECT_EQ(manager()->CurrentLevel(), 6);
  EXPECT_TRUE(sink.Has("skip_level_6"));
}

TEST_F(ResultsTest, TheRoomsButtonLeadsToTheRoomsPanelOverTheHome) {
  // Level 7 won: slot 0 of room 0 is open and bare, so the result points at it.
  NewResultPanel* p = Finish(7, true);
  ASSERT_TRUE(Shown(p->btnRoom.Get()));
  p->GoRoom();
  h.Seconds(0.6);
  ASSERT_NE(ui()->Front(), nullptr);
  EXPECT_EQ(ui()->Front()->gameObject()->name(), "RoomPanel");
  EXPECT_FALSE(Shown(p));
}

TEST_F(ResultsTest, WithoutTheRoomsLinkTheRoomsButtonIsHidden) {
  // Cleared before Finish, since the button's visibility is settled by the time the panel has been
  // shown.
  NewResultPanel::links().showRoomPanel = nullptr;
  NewResultPanel* p = Finish(7, true);
  EXPECT_FALSE(Shown(p->btnRoom.Get()));
  // A hidden button cannot be tapped, so the method is called directly to show that it does
  // nothing without the link.
  p->GoRoom();
  EXPECT_TRUE(Shown(p)) << "the player stays on the result";
}

TEST_F(ResultsTest, HomeLeavesTheLevelForTheHomePanel) {
  NewResultPanel* p = Finish(6, false);
  if (!NewResultPanel::HomeAvailable()) GTEST_SKIP() << "no home panel in this build";
  ASSERT_TRUE(Shown(p->goHome.Get()));
  Tap(p->goHome.Get());
  h.Seconds(0.5);
  EXPECT_FALSE(Shown(p));
  EXPECT_EQ(manager()->LevelGo(), nullptr);
}

TEST_F(ResultsTest, TheWinsPointGoesThroughTheOnlineAccountHook) {
  int points = 0;
  // Adds up the points instead of counting calls: a total of 1 means the win gave one point and
  // the loss added none.
  NewResultPanel::links().addPoint = [&](int n) { points += n; };
  Finish(7, true);
  ui()->HideAll();
  Finish(8, false);
  EXPECT_EQ(points, 1);
}

TEST_F(ResultsTest, Screenshots) {
  NewResultPanel* p = Finish(7, true);
  // Waits past the claim delay so that the picture includes the next button.
  h.Seconds(NewResultPanel::kClaimDelay + 0.2);
  EXPECT_TRUE(Shown(p->btnClaim.Get()));
  EXPECT_TRUE(h.Screenshot(ShotPath("win")));
  ui()->HideAll();
  Finish(8, false);
  h.Seconds(0.5);
  EXPECT_TRUE(h.Screenshot(ShotPath("lose")));
}

}  // namespace
}  // namespace resultstest
