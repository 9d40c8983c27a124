/*
 * Checks how rewards are chosen: which hero skin may be handed out, how much gift progress each
 * step gives, and which gifts are still on the track. Tests write the hero and gift JSON first and
 * then query the registry. The gift list in use is the catalogue minus the skip list held in
 * SaverData, so a change to that list shows up after a rebuild such as UpdateDataGift.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RegistryFixture.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/SaverData.h"

using game::SaverData;

namespace registry_test {

class RewardSchedule : public RegistryFixture {
 protected:
  RewardSchedule() { UseTempAssets(); }

  void WriteHeroes() {
    // Hero 0 owns skin 0 at first start. Of the other Regular skins only 1 and 5 can be handed out:
    // 2 is coming soon, 3 is not offered for coins; Premium skin 4 is never a level gift.
    WriteAsset("HardData/HeroesData.json", R"({"Heroes": [{"id": 0, "skins": [
        {"id": 0, "category": "Regular"}, {"id": 1, "category": "Regular"},
        {"id": 2, "category": "Regular", "isLock": true}, {"id": 3, "category": "Regular", "costIap": "gift"},
        {"id": 4, "category": "Premium"}, {"id": 5, "category": "Regular"}]},
      {"id": 1, "skins": [{"id": 9, "category": "Regular"}]}]})");
  }

  // The data argument is a raw JSON array, and percent holds whole JSON members, so a test can
  // replace both step lists at once.
  void WriteGifts(const std::string& data, const std::string& percent = R"("percentGet": [10, 20], "percentGetLoop": [30, 40, 50])") {
    WriteAsset("HardData/GiftFinishLevel.json", "{" + percent + ", \"data\": " + data + "}");
  }
  // The ids these gifts get are h05 (hero 0, skin 5), p20 (pet 2, skin 0) and ulh, which are the
  // strings used on the skip list.
  static constexpr const char* kTrack = R"([
      {"action": {"type": "GiftActionHero", "indexHero": 0, "indexSkin": 5}},
      {"action": {"type": "GiftActionPet", "indexPet": 2, "indexSkin": 0}},
      {"action": {"type": "GiftActionUnlimitedHeart"}}])";
};

TEST_F(RewardSchedule, NewSkinIsAnUnownedUnlockedCoinSkinOfHeroZero) {
  WriteHeroes();
  auto& r = Registry();
  std::set<int> seen;
  // The pick varies between calls, so many draws are gathered in a set: both candidates must turn
  // up, and no other skin may.
  for (int i = 0; i < 200; ++i) seen.insert(r.GetNewSkinIndex());
  EXPECT_EQ(seen, (std::set<int>{1, 5}));

  SaverData::BuyHeroSkin(0, 5);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(r.GetNewSkinIndex(), 1);
  SaverData::BuyHeroSkin(0, 1);
  EXPECT_EQ(r.GetNewSkinIndex(), -1);
}

TEST_F(RewardSchedule, NewSkinWithoutHeroesIsNone) {
  WriteAsset("HardData/HeroesData.json", R"({"Heroes": []})");
  EXPECT_EQ(Registry().GetNewSkinIndex(), -1);
}

TEST_F(RewardSchedule, ProgressSteps) {
  WriteGifts(kTrack);
  auto& r = Registry();
  // Indices 0 and 1 read percentGet, and later ones cycle through percentGetLoop from its start.
  // Index 4 is loop position 2, giving 50, and index 5 wraps to position 0, giving 30. A negative
  // index gives 0.
  const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 30}, {4, 50}, {5, 30}, {6, 40}, {-1, 0}};
  for (auto [index, step] : cases) EXPECT_EQ(r.GetPercent(index), step) << index;
}

TEST_F(RewardSchedule, TheListInUseLeavesSkippedGiftsOut) {
  WriteGifts(kTrack);
  SaverData::SetGiftSkipID({"h05"});
  auto& r = Registry();
  // The skip list has to be filled before this call, which builds the list in use from it. With
  // h05 left out, p20 moves to position 0, and the lookup for h05 gives -1.
  r.ControlIDNewReward(true);
  EXPECT_EQ(r.NumberGift(), 2);
  EXPECT_EQ(r.GetIndexGift(2, 0), 0);
  EXPECT_EQ(r.GetIndexGift(0, 5), -1);
  EXPECT_EQ(r.GetGift()->GetID(), "p20");

  // Buying through the save store puts the id on the skip list; the rebuild drops the gift.
  SaverData::BuyPetSkin(2, 0);
  r.UpdateDataGift();
  EXPECT_EQ(r.NumberGift(), 1);
  EXPECT_EQ(r.GetIndexGift(2, 0), -1);

  // Reload alone brings the whole catalogue back.
  r.ReloadGift();
  // The skip list still holds h05 and p20 here, so a reload needs a rebuild after it before
  // skipped gifts disappear again.
  EXPECT_EQ(r.NumberGift(), 3);
}

TEST_F(RewardSchedule, WhenEveryGiftWentOutTheTrackStartsOver) {
  WriteGifts(kTrack);
  SaverData::SetGiftSkipID({"h05", "p20", "ulh", "h11"});
  auto& r = Registry();
  r.ControlIDNewReward(false);
  EXPECT_EQ(r.NumberGift(), 0);

  // Asking for a gift is what triggers the restart: the count was 0 just before, and this call
  // clears the skip list and refills the track. The extra id h11 matches no gift on it and does no
  // harm.
  const auto* first = r.GetGift();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetID(), "h05");
  EXPECT_EQ(r.NumberGift(), 3);
  EXPECT_TRUE(SaverData::GiftSkipID().empty());
}

TEST_F(RewardSchedule, AnEmptyTrackHasNoGift) {
  WriteGifts("[]");
  auto& r = Registry();
  // Starting over cannot help when the catalogue itself is empty, so callers must be ready for a
  // null gift.
  EXPECT_EQ(r.GetGift(), nullptr);
  EXPECT_EQ(r.NumberGift(), 0);
  EXPECT_EQ(r.GetIndexGift(0, 0), -1);
}

TEST_F(RewardSchedule, AMissingTrackIsEmpty) {
  // No gift file was written, so the null gift, the zero step and the empty rebuild all come from
  // the missing asset.
  auto& r = Registry();
  EXPECT_EQ(r.GetGift(), nullptr);
  EXPECT_EQ(r.GetPercent(3), 0);
  r.ControlIDNewReward(true);
  EXPECT_EQ(r.NumberGift(), 0);
}

}  // namespace registry_test
