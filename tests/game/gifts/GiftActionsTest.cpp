#include "GiftFixture.h"
#include "engine/core/Log.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/UIManagerSystem.h"

using game::SaverData;

namespace gifts_test {

class GiftActions : public GiftFixture {};

// An identifier joins its prefix and both numbers with no separator, so hero 1 skin 12 and hero 11
// skin 2 both read "h112". CompareAction checks the two numbers separately and still tells them
// apart.
TEST_F(GiftActions, IdentifiersAndMatching) {
  struct Case {
    game::GiftFollowLevel gift;
    std::string id;
    std::vector<std::pair<int, int>> matches, misses;
  };
  const Case cases[] = {
      {Hero(0, 5), "h05", {{0, 5}}, {{5, 0}, {0, 50}, {0, 4}}},
      {Hero(1, 12), "h112", {{1, 12}}, {{11, 2}}},  // same identifier, different skin
      {Hero(11, 2), "h112", {{11, 2}}, {{1, 12}}},
      {Pet(3, 0), "p30", {{3, 0}}, {{0, 3}, {30, 0}}},
      {Heart(), "ulh", {}, {{0, 0}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.gift.GetID(), c.id);
    for (auto [index, skin] : c.matches) EXPECT_TRUE(c.gift.Action()->CompareAction(index, skin));
    for (auto [index, skin] : c.misses)
      EXPECT_FALSE(c.gift.Action()->CompareAction(index, skin)) << index << "/" << skin;
  }
  // A gift without an action yields an empty identifier instead of reaching through the null
  // pointer.
  EXPECT_EQ(game::GiftFollowLevel{}.GetID(), "");
}

TEST_F(GiftActions, IsGotFollowsWhatThePlayerOwns) {
  const auto hero = Hero(0, 5), pet = Pet(2, 0), heart = Heart(), firstSkin = Hero(0, 0);
  EXPECT_FALSE(hero.Action()->IsGot());
  EXPECT_FALSE(pet.Action()->IsGot());
  EXPECT_TRUE(heart.Action()->IsGot());      // nothing to own
  EXPECT_TRUE(firstSkin.Action()->IsGot());  // every player starts with it

  SaverData::BuyHeroSkin(0, 5);
  SaverData::BuyPetSkin(2, 0);
  EXPECT_TRUE(hero.Action()->IsGot());
  EXPECT_TRUE(pet.Action()->IsGot());
  EXPECT_FALSE(Hero(1, 5).Action()->IsGot());  // the same skin of another hero
}

TEST_F(GiftActions, TakingAGiftAnnouncesItThroughThePanelManager) {
  CatchPopups();
  Hero(0, 5).Action()->MakeAction(false);
  Hero(0, 6).Action()->MakeAction(true);  // asked not to
  SaverData::SetLevelUnlocked(12);
  Pet(3, 0).Action()->MakeAction(false);
  Pet(4, 0).Action()->MakeAction(true);  // no popup, still reported
  Heart().Action()->MakeAction(true);    // its popup is the whole gift
  EXPECT_EQ(announced, (std::vector<Announce>{{0, 5, true}, {3, 0, false}}));
  // One entry means the heart opened its popup although MakeAction was passed true; the false is
  // the flag handed to the hook.
  EXPECT_EQ(immune, std::vector<bool>{false});
  // The hero gifts report no event, and suppressing the popup of pet 4 does not suppress its
  // event.
  EXPECT_EQ(events.names,
            (std::vector<std::string>{"content_unlock_pet_3", "content_unlock_pet_4", "content_unlock_immune_heart"}));
  EXPECT_FALSE(Hero(0, 5).Action()->IsGot());  // announcing gives nothing
}

TEST_F(GiftActions, TheRealPopupsAnnounceTheGiftAndItMovesOn) {
  game::AnnouncePopup::ConnectGiftHooks();  // as at boot (other tests here catch the popups instead)
  Hero(0, 5).Action()->MakeAction(false);
  Pet(1, 0).Action()->MakeAction(false);
  Heart().Action()->MakeAction(false);
  game::UIManagerSystem* menus = game::UIManagerSystem::Existing();
  ASSERT_NE(menus, nullptr);
  EXPECT_TRUE(menus->Activing(menus->GetPanel<game::AnnouncePopup>()));
  // One popup at a time: the pet's announcement and the unlimited-lives notice wait their turn.
  EXPECT_EQ(game::PopupQueue::Waiting(), 2u);
  EXPECT_EQ(events.names.size(), 2u);  // the analytics still go out

  bool completed = false;
  game::GiftActionHero(0, 7).GetReward([&completed] { completed = true; });
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 7));  // given before the popup is closed
  EXPECT_FALSE(completed);                      // the popup runs it when it closes
}

TEST_F(GiftActions, GetRewardGivesTheHeroSkinAndSkipsItsGift) {
  CatchPopups();
  int resyncs = 0;
  SaverData::onGiftListResync = [&resyncs] { ++resyncs; };
  bool completed = false;

  game::GiftActionHero(0, 9).GetReward([&completed] { completed = true; });
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 9));
  EXPECT_EQ(SaverData::GiftSkipID(), std::vector<std::string>{"h09"});
  // Owning the skin and skipping its identifier together cost one resync, not two.
  EXPECT_EQ(resyncs, 1);
  ASSERT_EQ(announced, (std::vector<Announce>{{0, 9, true}}));
  // Calling an empty std::function throws, so the stored completion is checked before it is run
  // below.
  ASSERT_TRUE(completions.at(0));
  EXPECT_FALSE(completed);
  completions[0]();  // the popup closes
  EXPECT_TRUE(completed);
}

}  // namespace gifts_test
