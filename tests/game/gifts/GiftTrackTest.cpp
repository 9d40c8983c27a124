// The list in use: what skipping, taking and buying do to the head of the track.
#include "GiftFixture.h"

using game::GiftFinishLevel;
using game::SaverData;

namespace gifts_test {

class GiftTrack : public GiftFixture {};

TEST_F(GiftTrack, SkippedIdentifiersLeaveTheListInUse) {
  GiftFinishLevel track = Track({Hero(0, 5), Hero(1, 12), Pet(3, 0), Hero(11, 2), Heart()});
  EXPECT_EQ(track.GetIndexGift(11, 2), 3);

  track.UpdateData({"H05", "h05 ", "h5", "p3", "ul"});  // exact text only
  EXPECT_EQ(track.NumberGift(), 5);

  track.UpdateData({"h112"});  // hero 1 skin 12 and hero 11 skin 2 go together
  EXPECT_EQ(Ids(track), (std::vector<std::string>{"h05", "p30", "ulh"}));
  EXPECT_EQ(track.GetIndexGift(11, 2), -1);
  EXPECT_EQ(track.GetIndexGift(3, 0), 1);  // positions are in the list in use
  EXPECT_EQ(track.data.size(), 5u);        // the catalogue keeps everything

  track.Reload();
  EXPECT_EQ(track.NumberGift(), 5);
  SaverData::SetGiftSkipID({"p30", "ulh"});
  track.UpdateData();  // the saved skip list
  EXPECT_EQ(Ids(track), (std::vector<std::string>{"h05", "h112", "h112"}));
}

TEST_F(GiftTrack, GiftPositionsMatchHeroAndPetSkins) {
  const GiftFinishLevel track = Track({Heart(), Hero(0, 5), Pet(0, 5), Hero(0, 5)});
  EXPECT_EQ(track.GetIndexGift(0, 5), 1);   // the first match; a pet with the same numbers comes later
  EXPECT_EQ(track.GetIndexGift(0, 0), -1);  // the unlimited-lives gift matches nothing
  EXPECT_EQ(Track({}).GetIndexGift(0, 0), -1);
}

TEST_F(GiftTrack, ProgressSteps) {
  GiftFinishLevel track;
  track.percentGet = {10, 20};
  track.percentGetLoop = {30, 40, 50};
  const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 30}, {4, 50}, {5, 30}, {6, 40}, {-1, 0}, {-50, 0}};
  for (auto [index, step] : cases) EXPECT_EQ(track.GetPercent(index), step) << "gift " << index;

  track.percentGetLoop.clear();  // nothing to repeat: later gifts get no step rather than a fault
  EXPECT_EQ(track.GetPercent(1), 20);
  EXPECT_EQ(track.GetPercent(2), 0);
  track.percentGet.clear();
  EXPECT_EQ(track.GetPercent(0), 0);
}

TEST_F(GiftTrack, TakingTheGiftAtTheHead) {
  CatchPopups();
  GiftFinishLevel track = Track({Pet(3, 0), Hero(0, 5), Heart()});
  SaverData::SetIndexGift(4);
  SaverData::SetPercentGift(100);
  SaverData::SetGiftHaveNotGot({1});

  ASSERT_TRUE(track.TakeGift());
  EXPECT_EQ(SaverData::GiftHaveNotGot(), (std::vector<int>{1, 4}));
  EXPECT_EQ(SaverData::GiftSkipID(), std::vector<std::string>{"p30"});
  EXPECT_EQ(SaverData::IndexGift(), 5);
  EXPECT_EQ(SaverData::PercentGift(), 0.0f);
  EXPECT_EQ(Ids(track), (std::vector<std::string>{"h05", "ulh"}));
  EXPECT_EQ(announced, (std::vector<Announce>{{3, 0, false}}));
  EXPECT_EQ(events.names, std::vector<std::string>{"content_unlock_pet_3"});
  EXPECT_FALSE(SaverData::SkinPetOwned(3, 0));  // taking announces; it does not give the pet

  ASSERT_TRUE(track.TakeGift());
  ASSERT_TRUE(track.TakeGift());
  EXPECT_EQ(immune, std::vector<bool>{false});
  EXPECT_EQ(SaverData::GiftSkipID(), (std::vector<std::string>{"p30", "h05", "ulh"}));
  EXPECT_EQ(SaverData::IndexGift(), 7);
  EXPECT_EQ(track.NumberGift(), 0);
}

TEST_F(GiftTrack, TheSecondGiftSetsTheSkinGiftLevel) {
  struct Case {
    int indexGift, frontier, levelGetSkin;
  };
  const Case cases[] = {{1, 15, 19}, {1, 14, 14}, {1, 40, 44}, {0, 30, 14}, {2, 30, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gift " << c.indexGift << " at frontier " << c.frontier);
    SaverData::SetLevelGetSkin(14);
    SaverData::SetIndexGift(c.indexGift);
    SaverData::SetLevelUnlocked(c.frontier);
    GiftFinishLevel track = Track({Hero(0, 5)});
    EXPECT_TRUE(track.TakeGift());
    EXPECT_EQ(SaverData::LevelGetSkin(), c.levelGetSkin);
  }
  // Even with no gift to take.
  SaverData::SetIndexGift(1);
  SaverData::SetLevelUnlocked(20);
  GiftFinishLevel empty;
  EXPECT_FALSE(empty.TakeGift());
  EXPECT_EQ(SaverData::LevelGetSkin(), 24);
  EXPECT_EQ(SaverData::IndexGift(), 1);
  EXPECT_EQ(SaverData::GiftHaveNotGot().size(), 5u);  // one per gift taken above, none for this
}

TEST_F(GiftTrack, TheTrackStartsOverOnceEveryGiftWentOut) {
  GiftFinishLevel track = Track({Hero(0, 5), Pet(3, 0)});
  SaverData::BuyHeroSkin(0, 5);  // owned skins come back too when the track starts over
  track.UpdateData();
  ASSERT_NE(track.GetGift(), nullptr);
  EXPECT_EQ(track.GetGift()->GetID(), "p30");
  ASSERT_TRUE(track.TakeGift());
  EXPECT_EQ(track.NumberGift(), 0);
  EXPECT_EQ(SaverData::GiftSkipID(), (std::vector<std::string>{"h05", "p30"}));

  const auto* first = track.GetGift();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetID(), "h05");
  EXPECT_TRUE(SaverData::GiftSkipID().empty());
  EXPECT_EQ(track.NumberGift(), 2);

  GiftFinishLevel empty;
  SaverData::SetGiftSkipID({"h07"});
  EXPECT_EQ(empty.GetGift(), nullptr);
  EXPECT_TRUE(SaverData::GiftSkipID().empty());
}

TEST_F(GiftTrack, TheUnlimitedLivesGiftLeavesOnlyWhenTaken) {
  GiftFinishLevel track = Track({Heart(), Hero(0, 5), Pet(1, 0)});
  SaverData::onGiftListResync = [&track] { track.UpdateData(); };
  for (int skin = 0; skin < 20; ++skin) SaverData::BuyHeroSkin(0, skin);
  for (int pet = 0; pet < 5; ++pet) SaverData::BuyPetSkin(pet, 0);
  EXPECT_EQ(Ids(track), std::vector<std::string>{"ulh"});

  EXPECT_TRUE(track.TakeGift());
  EXPECT_EQ(track.NumberGift(), 0);
  EXPECT_EQ(SaverData::GiftSkipID().back(), "ulh");
}

TEST_F(GiftTrack, GiftsEarnedButNotTaken) {
  GiftFinishLevel track = Track({Hero(0, 5), Pet(3, 0), Heart(), Hero(0, 7)});
  SaverData::BuyPetSkin(3, 0);
  SaverData::SetGiftHaveNotGot({0});

  SaverData::SetIndexGift(3);
  track.UpdateListGift();
  EXPECT_EQ(SaverData::GiftHaveNotGot(), std::vector<int>{0});  // owned and always-got gifts are not owed

  SaverData::SetIndexGift(10);  // past the end of the list in use
  track.UpdateListGift();
  track.UpdateListGift();
  EXPECT_EQ(SaverData::GiftHaveNotGot(), (std::vector<int>{0, 3}));

  SaverData::SetIndexGift(0);
  SaverData::SetGiftHaveNotGot({});
  track.UpdateListGift();
  EXPECT_TRUE(SaverData::GiftHaveNotGot().empty());
}

}  // namespace gifts_test
