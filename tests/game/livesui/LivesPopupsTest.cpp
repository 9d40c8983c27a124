// The out-of-hearts popup, the unlimited-lives notice and the announcement of a new skin, from their
// real templates through the panel manager, with taps through the real pointer and videos through the
// simulated network.
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/admanager.h"
#include "game/data/GiftActionHero.h"
#include "game/data/GiftActionUnlimitedHeart.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/HomePanel.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/LifeRemainInfor.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/RippleButton.h"
#include "LivesUiFixture.h"

namespace livesui {
namespace {

using game::SaverData;
using game::ShowType;

// Sets the stored heart count, brings up a panel, acts on it with taps or direct calls, and lets
// simulated time run before reading the widgets and the saved player. Hearts live in SaverData, so
// they are set before a popup opens. Rewards and thanks arrive over later frames, which is why
// checks follow a wait on the harness. Open and WatchToTheEnd carry the out-of-hearts tests,
// NoVideoTest reruns that setup on a network that fills nothing, and the notice and announcement
// tests use the base fixture directly.
class BonusLifeTest : public LivesUiTest {
 protected:
  explicit BonusLifeTest(const SettingList& extra = {}) : LivesUiTest(extra) {}

  // The half second lets the popup settle before widgets are read or tapped. Showing it again
  // gives back the same instance, so state from an earlier showing can still be on it.
  game::BonusLifePopup* Open() {
    game::BonusLifePopup* p = ui().Show<game::BonusLifePopup>({}, ShowType::KeepCurrent);
    h.Seconds(0.5);
    return p;
  }
  // Taps watch and sits through the whole video.
  void WatchToTheEnd(game::BonusLifePopup* p) {
    // Tapping before a video has loaded would open the no-video notice instead. The fixture sets
    // the load to half a second, well inside this limit.
    ASSERT_GE(h.FramesUntil([&] { return VideoReady(); }, 120), 0);
    Tap(p->watchAds.Get());
    ASSERT_NE(adScreen(), nullptr) << "no video on screen";
    // The screen is fetched anew on each check because it may vanish, be hidden, or stay up with
    // no time remaining. The null test comes first to protect the other two. The screen is left as
    // it is, so callers tap its close button themselves.
    ASSERT_GE(h.FramesUntil([&] { return adScreen() == nullptr || !adScreen()->gameObject()->activeInHierarchy() ||
                                         adScreen()->Remaining() <= 0; },
                            60 * 3),
              0);
  }
};

TEST_F(BonusLifeTest, WithNoHeartsThePopupOffersAVideoAndShowsTheNextHeartCountdown) {
  SaverData::SetHeart(0);
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ui().Front(), p);
  EXPECT_EQ(Shown(p->header.Get()), "OUT OF LIVES");
  EXPECT_TRUE(Visible(p->watchAds.Get()));
  EXPECT_TRUE(Visible(p->content.Get()));
  EXPECT_FALSE(Visible(p->thanks.Get()));
  auto* row = p->GetComponentInChildren<game::LifeRemainInfor>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->liveCount, 0);
  // The next heart is 15 minutes away and counts down on the popup.
  EXPECT_EQ(Shown(row->timeRemainText.Get()).rfind("+1 in: 1", 0), 0u) << Shown(row->timeRemainText.Get());
  // Only the change is compared, not an exact time. Two seconds are enough to move a clock that
  // shows whole seconds, for example from 14:59 to 14:57.
  const std::string before = Shown(row->timeRemainText.Get());
  h.Seconds(2.0);
  EXPECT_NE(Shown(row->timeRemainText.Get()), before);
}

TEST_F(BonusLifeTest, ThePopupShowsTheCountAndItsOfferFollowsWhatIsMissing) {
  struct Case {
    int hearts;
    const char* title;
    bool broken;       // the broken heart instead of the count
    bool offer;        // the hint and the watch button
    const char* line;  // the start of the row's line
  };
  // The rows sit where the popup changes: none, one below full, and full. The two flags flip at
  // different counts, since the broken heart goes as soon as there is one heart while the offer
  // stays until the fifth.
  const Case cases[] = {
      {0, "OUT OF LIVES", true, true, "+1 in: 1"},
      {4, "LIVES", false, true, "+1 in: 1"},
      {5, "LIVES", false, false, "Full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    SaverData::SetHeart(c.hearts);
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Shown(p->header.Get()), c.title);
    EXPECT_EQ(Visible(p->brokenHeart.Get()), c.broken);
    EXPECT_EQ(Visible(p->countHeart.Get()), !c.broken);
    if (!c.broken) {
      EXPECT_EQ(Shown(p->countText.Get()), std::to_string(c.hearts));
    }
    EXPECT_EQ(Visible(p->hint.Get()), c.offer);
    EXPECT_EQ(Visible(p->watchAds.Get()), c.offer);
    EXPECT_EQ(Visible(p->fullNote.Get()), !c.offer) << "with every life the offer's place says so";
    const std::string line = Shown(p->timeLine.Get());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The prefix "+1 in: 1" stops after one digit so that both 15:00 and 14:59 pass.
    EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
    // A clock with an hours field would read 00:14:59 and contain "00:1", while 14:59 does not.
    EXPECT_EQ(line.find("00:1"), std::string::npos) << "the home's clock (mm:ss), not a second format";
    // Hidden before the next round so that Open shows it afresh with the new count.
    ui().Hide<game::BonusLifePopup>();
    h.Seconds(0.3);
  }
}

TEST_F(BonusLifeTest, AWatchedVideoCreditsTheHeartAtOnceAndThanksHalfASecondLater) {
  SaverData::SetHeart(0);
  auto* p = Open();
  WatchToTheEnd(p);
  // The reward has been reported: the heart is there (and stored) before any thank-you.
  ASSERT_GE(h.FramesUntil([&] { return SaverData::Heart() == 1; }, 10), 0);
  // StoredHeart reloads the player from the store, replacing what is in memory, so the in-memory
  // count has to be checked first.
  EXPECT_EQ(StoredHeart(), 1);
  // At most ten frames have passed since the video ended, less than the thanks delay.
  EXPECT_FALSE(p->ShowsThanks());
  Tap(adScreen()->closeButton.Get());
  // Taken from the popup's own constant plus a small margin, so the test follows if the delay is
  // changed.
  h.Seconds(game::BonusLifePopup::kThanksDelay + 0.1);
  EXPECT_TRUE(p->ShowsThanks());
  EXPECT_FALSE(Visible(p->content.Get()));
  // The title says what came.
  EXPECT_EQ(Shown(p->header.Get()), "+1 LIFE");
  EXPECT_EQ(Shown(p->message.Get()), "You received a heart. Let's play now!");
  EXPECT_EQ(Shown(p->backCaption.Get()), "OK") << "opened with nothing to go on to";

  // Shown again later: the title follows the count, the thank-you body stays.
  ui().Hide<game::BonusLifePopup>();
  h.Seconds(0.5);
  ASSERT_EQ(Open(), p);
  EXPECT_EQ(Shown(p->header.Get()), "LIVES");
  EXPECT_TRUE(p->ShowsThanks());
  Tap(p->back.Get());
  h.Seconds(0.5);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FALSE(ui().Activing(p));
}

TEST_F(BonusLifeTest, TheHeartIsKeptWhenThePopupGoesBeforeItsThanks) {
  SaverData::SetHeart(2);
  auto* p = Open();
  // Credits the heart without a video. The popup is destroyed before another frame runs, so the
  // step from 2 to 3 cannot depend on anything the popup would do later.
  p->RewardLive();
  engine::Destroy(p->gameObject());
  // Longer than the thanks delay, so a delayed step still aimed at the destroyed popup would have
  // come due by now.
  h.Seconds(1.0);
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_EQ(StoredHeart(), 3);
}

TEST_F(BonusLifeTest, AHeartAtFourFillsUpAndHidesTheWatchButton) {
  SaverData::SetHeart(4);
  auto* p = Open();
  EXPECT_TRUE(Visible(p->watchAds.Get()));
  p->RewardLive();
  h.Seconds(0.6);
  EXPECT_EQ(SaverData::Heart(), 5);
  EXPECT_FALSE(Visible(p->watchAds.Get()));
}

TEST_F(BonusLifeTest, AHeartByRewardTypeZeroPaysThisPopup) {
  SaverData::SetHeart(1);
  auto* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_GE(h.FramesUntil([&] { return VideoReady(); }, 120), 0);
  // Starts the video through the ad manager by reward type, not through the popup's button. The
  // open popup must still be the one that pays.
  game::admanager::ShowRewardedVideAdGeneric(game::admanager::kRewardLive);
  ASSERT_NE(adScreen(), nullptr);
  ASSERT_GE(h.FramesUntil([&] { return SaverData::Heart() == 2; }, 60 * 3), 0);
  // Time for a second credit to show itself: paying twice would take the count from 1 to 3.
  h.Seconds(1.0);
  EXPECT_EQ(SaverData::Heart(), 2);  // paid once
}

TEST_F(BonusLifeTest, WithAdsRemovedWatchDoesNothing) {
  SaverData::SetHeart(0);
  game::VellBridge::SetRemoveAds(true);
  auto* p = Open();
  // adScreen() is also null while there is no network at all, so the network must exist before a
  // missing video proves anything.
  ASSERT_GE(h.FramesUntil([&] { return net() != nullptr; }, 60), 0);
  Tap(p->watchAds.Get());
  h.Seconds(2.0);
  EXPECT_EQ(adScreen(), nullptr);
  EXPECT_EQ(SaverData::Heart(), 0);
  EXPECT_FALSE(p->ShowsThanks());
  EXPECT_FALSE(p->noInternetPanel->IsOpen());
  EXPECT_EQ(ui().Front(), p);
}

TEST_F(BonusLifeTest, ClosingTheVideoEarlyPaysNothing) {
  SaverData::SetHeart(0);
  auto* p = Open();
  ASSERT_GE(h.FramesUntil([&] { return VideoReady(); }, 120), 0);
  Tap(p->watchAds.Get());
  ASSERT_NE(adScreen(), nullptr);
  // Only the few frames of the tap have gone by, far short of the one second of video needed for
  // the reward.
  Tap(adScreen()->closeButton.Get());
  // Longer than the whole video, so a reward that was merely late would be caught too.
  h.Seconds(2.0);
  EXPECT_EQ(SaverData::Heart(), 0);
  EXPECT_FALSE(p->ShowsThanks());
  EXPECT_TRUE(Visible(p->watchAds.Get()));
}

class NoVideoTest : public BonusLifeTest {
 protected:
  // This entry is appended after the fixture's own fill rate of 1, so the suite relies on the
  // later one counting; the test below first asserts that no video is ready.
  NoVideoTest() : BonusLifeTest({{"ads.network.fillRate", "0"}}) {}
};

TEST_F(NoVideoTest, WithNoVideoReadyTheNoticeOpensAndEitherButtonLeadsBack) {
  SaverData::SetHeart(0);
  auto* p = Open();
  ASSERT_FALSE(VideoReady());
  game::NoInternetPanel* notice = p->noInternetPanel.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->IsOpen());

  Tap(p->watchAds.Get());
  EXPECT_TRUE(notice->IsOpen());
  EXPECT_EQ(adScreen(), nullptr);
  Tap(notice->btnWatchLater.Get());
  EXPECT_FALSE(notice->IsOpen());
  EXPECT_EQ(ui().Front(), p);

  // Trying again with still nothing: the notice comes back; with a video it plays and pays.
  Tap(p->watchAds.Get());
  Tap(notice->btnWatchVideo.Get());
  EXPECT_TRUE(notice->IsOpen());
  // Changed on the running network, since the settings were written before boot. A new load must
  // then succeed, hence a limit far above the half-second load time.
  net()->fillRate = 1;
  ASSERT_GE(h.FramesUntil([&] { return VideoReady(); }, 60 * 20), 0);
  Tap(notice->btnWatchVideo.Get());
  EXPECT_FALSE(notice->IsOpen());
  ASSERT_NE(adScreen(), nullptr);
  ASSERT_GE(h.FramesUntil([&] { return SaverData::Heart() == 1; }, 60 * 3), 0);
  Tap(adScreen()->closeButton.Get());
  h.Seconds(1.0);
  EXPECT_EQ(ui().Front(), p);
  EXPECT_TRUE(p->ShowsThanks());
}

TEST_F(NoVideoTest, TheNoticeOpensAgainWithTheLatestActionsOnly) {
  int watched = 0, later = 0;
  auto* p = Open();
  game::NoInternetPanel* notice = p->noInternetPanel.Get();
  notice->Open([&] { ++watched; }, [&] { ++later; });
  // Opened again without closing. If the first pair of actions were still attached, the clicks
  // below would give 11 and 1 instead of 10 and 0; the null action must also survive a click.
  notice->Open([&] { watched += 10; }, nullptr);
  // Click goes straight to the button, so the second click does not need the notice to be still on
  // screen as Tap would.
  notice->btnWatchVideo->Click();
  notice->btnWatchLater->Click();
  EXPECT_EQ(watched, 10);
  EXPECT_EQ(later, 0);
  notice->Close();
  EXPECT_FALSE(notice->IsOpen());
}

// ---- the unlimited-lives notice ----

TEST_F(LivesUiTest, TheUnlimitedLivesGiftShowsTheNoticeThatPromisesFifteenMinutes) {
  game::GiftActionUnlimitedHeart gift;
  gift.MakeAction(false);
  h.Seconds(0.5);
  auto* p = ui().GetPanel<game::ImmuneLifePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ui().Front(), p);
  EXPECT_TRUE(Visible(p->content.Get()));
  EXPECT_FALSE(p->noInternetPanel->IsOpen());
  EXPECT_FLOAT_EQ(p->transform().localScale().x, 1.0f);  // popped in
  // Any text under the popup may carry the promise, so the layout can change as long as the phrase
  // "15 minutes" stays.
  auto message = p->gameObject()->GetComponentsInChildren<engine::Text>();
  bool promise = false;
  for (auto* t : message) promise = promise || t->Displayed().find("15 minutes") != std::string::npos;
  EXPECT_TRUE(promise);
  EXPECT_FALSE(game::UIManagerSystem::IsLock());

  Tap(p->cancelButton.Get());
  h.Seconds(0.5);
  EXPECT_FALSE(ui().Activing(p));
  // Confirming closes it too.
  ui().ShowImmune(false);
  h.Seconds(0.5);
  // The earlier pointer is used again, which holds because the manager shows the same instance a
  // second time.
  ASSERT_TRUE(ui().Activing(p));
  Tap(p->okButton.Get());
  h.Seconds(0.5);
  EXPECT_FALSE(ui().Activing(p));
}

// ---- the announcement ----

TEST_F(LivesUiTest, TheGiftActionsFindTheirPopupsFromTheStart) { EXPECT_TRUE(hooksAtBoot); }

TEST_F(LivesUiTest, AHeroSkinGiftIsOwnedAnnouncedAndEquippedFromThePopup) {
  const int skin = 3;
  // Without this the ownership check after the gift would prove nothing.
  ASSERT_FALSE(SaverData::SkinHeroOwned(0, skin));
  int finished = 0;
  game::GiftActionHero gift(0, skin);
  gift.GetReward([&] { ++finished; });
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, skin));  // before the popup is even seen
  h.Seconds(0.5);
  auto* p = ui().GetPanel<game::AnnouncePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ui().Front(), p);
  EXPECT_TRUE(p->isHero);
  EXPECT_EQ(p->idMain, 0);
  EXPECT_EQ(p->idSkin, skin);
  EXPECT_EQ(Shown(p->description.Get()), "New skin unlocked");
  // The expected icon comes from the game's own skin data, so new artwork does not break the test.
  const auto* info = game::ResourcesControlData::Instance()->Heroes().GetSkinDataHero(0, skin);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(p->graphic->sprite, info->icon);
  EXPECT_FALSE(Visible(p->txtEquip.Get()));
  EXPECT_TRUE(Visible(p->txtInternet.Get()));
  EXPECT_TRUE(Visible(p->imgVideo.Get()));

  Tap(p->btnEquip.Get());
  h.Seconds(0.5);
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), skin);
  EXPECT_FALSE(ui().Activing(p));
  EXPECT_EQ(finished, 1);
}

TEST_F(LivesUiTest, APetGiftIsTitledWithThePetsNameAndClosingKeepsTheCurrentPet) {
  const int before = SaverData::CurrentPetSelect();
  int finished = 0;
  // Stops here if the hook is not set, before the call goes through it.
  ASSERT_TRUE(game::ActionGiftLevel::showAnnounceGift);
  // The arguments are the main id, the skin id and whether it is a hero, so this announces pet 2.
  game::ActionGiftLevel::showAnnounceGift(2, 0, false, [&] { ++finished; });
  h.Seconds(0.5);
  auto* p = ui().GetPanel<game::AnnouncePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isHero);
  EXPECT_EQ(Shown(p->title.Get()), "Sphinx found");
  EXPECT_EQ(Shown(p->description.Get()), "+20% gold earned");
  Tap(p->btnClose.Get());
  h.Seconds(0.5);
  EXPECT_FALSE(ui().Activing(p));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(SaverData::CurrentPetSelect(), before);

  // Reused for a hero next: the hero's title and only the new completion.
  game::ActionGiftLevel::showAnnounceGift(0, 1, true, nullptr);
  h.Seconds(0.5);
  EXPECT_EQ(Shown(p->title.Get()), "NEW SKIN");
  Tap(p->btnClose.Get());
  // The null completion must replace the pet's one; if that were left over, the count would be 2.
  EXPECT_EQ(finished, 1);
}

TEST_F(LivesUiTest, AnAnnouncementWithoutAGiftOnlyKeepsItsAction) {
  auto* p = ui().Show<game::AnnouncePopup>({}, ShowType::KeepCurrent);
  ASSERT_NE(p, nullptr);
  // A marker value: InitData without a gift must leave it alone while still taking the new action.
  p->idMain = 7;
  int finished = 0;
  p->InitData(std::nullopt, [&] { ++finished; });
  EXPECT_EQ(p->idMain, 7);
  p->Hide();
  p->Hide();
  EXPECT_EQ(finished, 1);  // once, however often it is hidden
}

TEST_F(LivesUiTest, TwoAnnouncementsInARowOpenOneAfterTheOther) {
  std::vector<int> done;
  game::AnnouncePopup::ShowAnnounceGift({0, 1, true}, [&] { done.push_back(1); });
  // No frame runs between the two calls, so the second gift arrives while the first still holds
  // the popup.
  game::AnnouncePopup::ShowAnnounceGift({2, 0, false}, [&] { done.push_back(2); });
  h.Seconds(0.5);
  auto* p = ui().GetPanel<game::AnnouncePopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isHero);  // the first gift is on show; the second waits its turn
  EXPECT_EQ(game::PopupQueue::Waiting(), 1u);
  EXPECT_TRUE(done.empty());
  Tap(p->btnClose.Get());
  // Read straight after the tap, so the first action must run on closing, before the second gift
  // has had time to show.
  EXPECT_EQ(done, (std::vector<int>{1}));
  h.Seconds(0.5);
  ASSERT_TRUE(p->gameObject()->activeSelf()) << "the second opened once the first closed";
  EXPECT_FALSE(p->isHero);
  Tap(p->btnClose.Get());
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_NE(ui().Front(), p);
}

TEST_F(LivesUiTest, TheLivesTemplatesLintClean) {
  for (const char* path : {"Prefabs/UI/BonusLifePopup/BonusLifePopup", "Prefabs/UI/ImmuneLifePopup/ImmuneLifePopup",
                           "Prefabs/UI/AnnouncePopup/AnnouncePopup"}) {
    SCOPED_TRACE(path);
    // Lint runs a second time only if the check fails, to print what it found.
    EXPECT_TRUE(engine::Resources::Lint(path).empty()) << ::testing::PrintToString(engine::Resources::Lint(path));
  }
}

}  // namespace
}  // namespace livesui

namespace livesui {
namespace {

// From the home: out of hearts, play opens the popup; a video later the player is playing.
TEST_F(BonusLifeTest, FromTheHomeAVideoHeartLeadsStraightBackToPlay) {
  // The scenary decides which popup an empty heart count brings: in ButtonWalkTest the same tap
  // under Scenary_2 leads to ImmuneLifePopup.
  game::SaverData::SetScenary("Scenary_0");
  game::SaverData::SetHeart(0);
  auto* home = ui().Show<game::HomePanel>();
  ASSERT_NE(home, nullptr);
  h.Seconds(0.5);
  Tap(home->startGameButton.Get());
  h.Seconds(0.5);
  auto* p = ui().GetPanel<game::BonusLifePopup>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(ui().Front(), p);
  EXPECT_TRUE(home->gameObject()->activeSelf());  // still under the popup
  // The refused tap must not have started a level; otherwise the check at the end would pass
  // without the popup's help.
  EXPECT_EQ(game::LevelManager::Registered()->LevelGo(), nullptr);

  WatchToTheEnd(p);
  Tap(adScreen()->closeButton.Get());
  h.Seconds(1.0);
  ASSERT_TRUE(p->ShowsThanks());
  // The caption is "Play" because the popup interrupted a start; opened on its own, as in the
  // earlier test, it reads "OK".
  EXPECT_EQ(Shown(p->backCaption.Get()), "Play");
  // The thank-you's button goes on: the level the player asked for starts.
  Tap(p->back.Get());
  h.Seconds(1.0);
  EXPECT_NE(game::LevelManager::Registered()->LevelGo(), nullptr);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

}  // namespace
}  // namespace livesui
