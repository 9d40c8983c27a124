// The shipped gift track, and the purchase hook that keeps the registry's list in use in line with it.
#include <algorithm>
#include <set>

#include "GiftFixture.h"
#include "engine/core/Log.h"
#include "game/data/GiftHooks.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/ResourcesControlData.h"

using game::GiftFinishLevel;
using game::GiftHooks;
using game::SaverData;

namespace gifts_test {

class AuthoredGifts : public GiftFixture {};

TEST_F(AuthoredGifts, TheTrackLoadsCleanAndGivesRealSkins) {
  // The capture must exist before Load, or complaints made while loading would be missed.
  engine::LogCapture log;
  auto track = GiftFinishLevel::Load();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(log.Count("[GiftFinishLevel]"), 0u);
  EXPECT_TRUE(track->Check().empty());
  EXPECT_GE(track->NumberGift(), 8);
  EXPECT_FALSE(track->PercentGet().empty());
  EXPECT_FALSE(track->PercentGetLoop().empty());

  auto heroes = game::HeroesHardData::Load();
  auto pets = game::ListPetsHardData::Load();
  int hearts = 0, heroGifts = 0, petGifts = 0;
  // Pairs of owner id and skin id found on the track, kept for the reverse check at the end.
  std::set<std::pair<int, int>> heroSkins, petSkins;
  for (const auto& gift : track->Data()) {
    SCOPED_TRACE(gift.GetID());
    EXPECT_FALSE(gift.Announce().empty());
    // Gifts are sorted by the type of their action. Whatever is neither a hero nor a pet gift
    // counts as hearts.
    if (const auto* hero = dynamic_cast<const game::GiftActionHero*>(gift.Action())) {
      const auto* skin = heroes->GetSkinDataHero(hero->IndexHero(), hero->IndexSkin());
      ASSERT_NE(skin, nullptr) << "no such hero skin";
      EXPECT_FALSE(skin->IsLock()) << "a coming-soon skin cannot be handed out";
      heroSkins.insert({hero->IndexHero(), hero->IndexSkin()});
      ++heroGifts;
    } else if (const auto* pet = dynamic_cast<const game::GiftActionPet*>(gift.Action())) {
      const auto* skin = pets->GetSkinDataPet(pet->IndexPet(), pet->IndexSkin());
      ASSERT_NE(skin, nullptr) << "no such pet skin";
      EXPECT_FALSE(skin->IsLock());
      petSkins.insert({pet->IndexPet(), pet->IndexSkin()});
      ++petGifts;
    } else {
      ++hearts;
    }
  }
  EXPECT_EQ(hearts, 1);  // more would all leave together
  EXPECT_GE(heroGifts, 4);
  // These minimums add up to 1 + 4 + 2 = 7, while at least 8 gifts are required above, so a bare
  // minimum of each is not enough.
  EXPECT_GE(petGifts, 2);

  // A gift-only skin that is not on the track could never be had.
  const auto* firstHero = heroes->GetHeroDataIndex(0);
  ASSERT_NE(firstHero, nullptr);
  // For heroes only the first one is checked in this direction; for pets, every one is. Locked
  // skins are skipped because they must not be on the track.
  for (const auto& skin : firstHero->skins) {
    if (skin.IsGift() && !skin.IsLock()) {
      EXPECT_TRUE(heroSkins.count({firstHero->id, skin.id})) << "hero skin " << skin.id;
    }
  }
  for (const auto& pet : pets->Pets) {
    for (const auto& skin : pet.skins) {
      if (skin.IsGift() && !skin.IsLock()) {
        EXPECT_TRUE(petSkins.count({pet.id, skin.id})) << "pet " << pet.id;
      }
    }
  }
}

TEST_F(AuthoredGifts, EveryLoadIsAWorkingCopyOfItsOwn) {
  auto a = GiftFinishLevel::Load();
  auto b = GiftFinishLevel::Load();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const int whole = b->NumberGift();
  // Removes the first gift from one copy only. The second copy and a fresh load must both keep the
  // full count, which rules out shared data.
  a->UpdateData({a->Data().front().GetID()});
  EXPECT_EQ(a->NumberGift(), whole - 1);
  EXPECT_EQ(b->NumberGift(), whole);
  EXPECT_EQ(GiftFinishLevel::Load()->NumberGift(), whole);
}

TEST_F(AuthoredGifts, BuyingASkinDropsItsGiftAtOnceAndInLaterRuns) {
  GiftHooks::Connect();
  EXPECT_TRUE(GiftHooks::IsConnected());
  auto* registry = game::ResourcesControlData::Instance();
  ASSERT_NE(registry, nullptr);
  // Builds the list in use before it is counted; the later counts are measured against this one.
  registry->ControlIDNewReward(false);
  const int whole = registry->NumberGift();
  // Without this check, the -1 expected after the purchase would prove nothing, since a missing
  // gift gives -1 too.
  ASSERT_GE(registry->GetIndexGift(0, 5), 0) << "the track has hero 0 skin 5";
  ASSERT_GE(registry->GetIndexGift(4, 0), 0) << "the track has pet 4";

  SaverData::BuyHeroSkin(0, 5);
  EXPECT_EQ(registry->GetIndexGift(0, 5), -1);
  SaverData::BuyPetSkin(4, 0);
  EXPECT_EQ(registry->GetIndexGift(4, 0), -1);
  EXPECT_EQ(registry->NumberGift(), whole - 2);
  SaverData::BuyHeroSkin(0, 1);  // a skin the track does not give changes nothing
  EXPECT_EQ(registry->NumberGift(), whole - 2);

  // The next run rebuilds its list from the saved skip list.
  ASSERT_TRUE(SaverData::SaveAll());
  // Imitates a restart, and the order matters: save first, then drop the singletons and the
  // saver's state, attach the same store again and load from it. The old registry pointer must not
  // be used after this, so a new one is fetched.
  game::SingletonRegistry::ResetAll();
  SaverData::Reset();
  SaverData::SetStore(&store);
  SaverData::LoadAll();
  GiftHooks::Connect();
  auto* next = game::ResourcesControlData::Instance();
  ASSERT_NE(next, nullptr);
  next->ControlIDNewReward(false);
  EXPECT_EQ(next->GetIndexGift(0, 5), -1);
  EXPECT_EQ(next->GetIndexGift(4, 0), -1);
  EXPECT_EQ(next->NumberGift(), whole - 2);

  // The hook is static state, so it is taken off here to keep it from reaching into later tests.
  GiftHooks::Disconnect();
  EXPECT_FALSE(GiftHooks::IsConnected());
  EXPECT_FALSE(SaverData::onGiftListResync);
}

}  // namespace gifts_test
