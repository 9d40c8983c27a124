// The level-end gift track as play moves it: frontier wins fill the bar, the hundredth percent gives the
// gift at once (a hero skin, a pet skin, or fifteen minutes of unlimited lives), and what was given is
// still there after the game starts again.
#include "ResultsFixture.h"

#include "game/data/ActionGiftLevel.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/ResourcesControlData.h"
#include "game/ui/ItemGiftPercent.h"

namespace resultstest {
namespace {

using game::EventKey;
using game::ItemGiftPercent;
using game::NewResultPanel;

struct GiftEvents {
  std::vector<EventKey::PercentGiftChange> changes;
  struct Announce {
    int id, skin;
    bool isHero;
  };
  std::vector<Announce> announced;
  GiftEvents() {
    game::EventDispatcher::Instance().AddListener<EventKey::PercentGiftChange>(this, &GiftEvents::On);
  }
  ~GiftEvents() { game::EventDispatcher::Instance().RemoveListener<EventKey::PercentGiftChange>(this, &GiftEvents::On); }
  void On(const EventKey::PercentGiftChange& e) { changes.push_back(e); }
};

class GiftTrackTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // Keep the popups the gifts open, and note what they were asked to announce.
    saved = game::ActionGiftLevel::showAnnounceGift;
    auto shown = saved;
    game::ActionGiftLevel::showAnnounceGift = [this, shown](int id, int skin, bool isHero,
                                                            game::ActionGiftLevel::Completion done) {
      events.announced.push_back({id, skin, isHero});
      if (shown) shown(id, skin, isHero, std::move(done));
    };
  }
  void TearDown() override {
    game::ActionGiftLevel::showAnnounceGift = saved;
    ResultsTest::TearDown();
  }
  ItemGiftPercent* Track(NewResultPanel* p) {
    return p ? p->gameObject()->GetComponentInChildren<ItemGiftPercent>(true) : nullptr;
  }
  GiftEvents events;
  decltype(game::ActionGiftLevel::showAnnounceGift) saved;
};

TEST_F(GiftTrackTest, FrontierWinsFillTheBarAndTheFullBarGivesTheHeroSkinAtOnce) {
  ASSERT_EQ(SaverData::IndexGift(), 0);
  ASSERT_FALSE(SaverData::SkinHeroOwned(0, 12)) << "the first gift of the track";
  NewResultPanel* p = Finish(3, true);
  ASSERT_EQ(events.changes.size(), 1u);
  EXPECT_FLOAT_EQ(events.changes[0].From, 0);
  EXPECT_FLOAT_EQ(events.changes[0].To, 50);
  EXPECT_FLOAT_EQ(SaverData::PercentGift(), 50);
  ItemGiftPercent* track = Track(p);
  ASSERT_NE(track, nullptr);
  h.Seconds(ItemGiftPercent::kFillTime);
  EXPECT_NEAR(track->ShownValue(), 50, 0.01) << "the bar moved";

  ui()->HideAll();
  p = Finish(4, true);
  ASSERT_EQ(events.changes.size(), 2u);
  EXPECT_FLOAT_EQ(events.changes[1].From, 50);
  EXPECT_FLOAT_EQ(events.changes[1].To, 100);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 12)) << "given with the win, not after the animation";
  EXPECT_EQ(SaverData::IndexGift(), 1);
  EXPECT_FLOAT_EQ(SaverData::PercentGift(), 0);
  ASSERT_EQ(events.announced.size(), 1u);
  EXPECT_EQ(events.announced[0].id, 0);
  EXPECT_EQ(events.announced[0].skin, 12);
  EXPECT_TRUE(events.announced[0].isHero);
  const auto& skipped = SaverData::GiftSkipID();
  EXPECT_NE(std::find(skipped.begin(), skipped.end(), "h012"), skipped.end());

  // The bar shows the full bar of the gift just won, then the next gift from zero.
  h.Seconds(ItemGiftPercent::kFillTime);
  EXPECT_NEAR(track->ShownValue(), 100, 0.01);
  EXPECT_TRUE(h.Screenshot(ShotPath("gift_won_announce")));
  h.Seconds(ItemGiftPercent::kWonHold + 0.2);
  EXPECT_NEAR(track->ShownValue(), 0, 0.01);
  EXPECT_EQ(TextOf(track->announce.Get()), "NEW PET");
}

TEST_F(GiftTrackTest, EachKindOfGiftReachesThePlayer) {
  struct Case {
    const char* name;
    int index;  // the gift's place on the track
    float progress;
  };
  for (const Case c : {Case{"pet", 1, 90}, Case{"unlimited lives", 3, 99}}) {
    SCOPED_TRACE(c.name);
    // Earlier gifts went out already (their ids on the skip list), so the track's head is this one.
    auto& track = game::ResourcesControlData::Instance()->Gifts();
    track.Reload();
    SaverData::GiftSkipID().clear();
    for (int i = 0; i < c.index; ++i) SaverData::AddNewIDRewardSkip(track.data[size_t(i)].GetID());
    track.UpdateData();
    SaverData::SetIndexGift(c.index);
    SaverData::SetPercentGift(c.progress);
    SaverData::Config().thi = 0;
    events.announced.clear();
    manager()->AddPercentGift(1);
    EXPECT_EQ(SaverData::IndexGift(), c.index + 1);
    EXPECT_FLOAT_EQ(SaverData::PercentGift(), 0);
    if (c.index == 1) {
      EXPECT_TRUE(SaverData::SkinPetOwned(4, 0));
      ASSERT_EQ(events.announced.size(), 1u);
      EXPECT_FALSE(events.announced[0].isHero);
    } else {
      EXPECT_GE(SaverData::TimeImmune(), 15 * 60 - 1) << "fifteen minutes, as the popup promises";
      SaverData::Player().heart = 0;
      EXPECT_EQ(SaverData::Heart(), SaverData::kMaxHeart) << "lives are unlimited meanwhile";
    }
  }
}

TEST_F(GiftTrackTest, ARunWithNoGiftProgressStepMovesNothing) {
  manager()->AddPercentGift(0);
  EXPECT_TRUE(events.changes.empty());
  EXPECT_FLOAT_EQ(SaverData::PercentGift(), 0);
}

// The gift is taken in one run and still owned in the next, started on the same data folder.
TEST(GiftRestartTest, ACompletedGiftIsStillOwnedAfterARestart) {
  pttest::TempFolder folder;
  ASSERT_TRUE(WriteAdSettings(folder.path(), 1));
  {
    pttest::GameHarness h("game", 540, 960, folder.path());
    ASSERT_TRUE(h.ok()) << h.error();
    h.Frames(5);
    SaverData::SetLevelUnlocked(3);
    SaverData::SetLevel(3);
    SaverData::SetPercentGift(60);
    game::LevelManager::Instance()->ChangeIQ(true);
    game::UIManagerSystem::Instance()->ShowResult(EventKey::ShowResult(4, true, false, 30, false));
    h.Seconds(0.5);
    ASSERT_TRUE(SaverData::SkinHeroOwned(0, 12));
  }
  pttest::GameHarness again("game", 540, 960, folder.path());
  ASSERT_TRUE(again.ok()) << again.error();
  again.Frames(5);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 12));
  EXPECT_EQ(SaverData::IndexGift(), 1);
  EXPECT_FLOAT_EQ(SaverData::PercentGift(), 0);
  EXPECT_EQ(game::ResourcesControlData::Instance()->GetIndexGift(0, 12), -1) << "not offered again";
}

}  // namespace
}  // namespace resultstest
