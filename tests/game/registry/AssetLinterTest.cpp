// The authored catalogues as shipped: every picture they name exists, ids are unique, and there is
// enough of each kind to collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegistryFixture.h"
#include "engine/core/Log.h"
#include "game/data/CoinShopData.h"
#include "game/data/GiftActionHero.h"
#include "game/data/GiftActionPet.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/RoomsDecorationData.h"

using game::Category;
using game::Condition;
using game::SkinInfo;

namespace registry_test {

namespace {

// Loads the catalogues through the registry and tests them one by one, then against each other.
// Check reports problems in the loaded data, Notes parses a file afresh to collect the parser's
// remarks, and a log capture looks for lines tagged with the catalogue's name. Join makes one
// string of a list of problems, empty when there are none, so comparing it with "" prints them all
// on failure. The last test follows gifts to the skins and pets they name, and back.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Returns an empty list only if the file loads, parses and draws no remarks. A file that does not
// load gives a single line at once; a rejected one gives the parser's notes followed by a line
// saying so.
template <class T>
std::vector<std::string> Notes(const char* path) {
  auto doc = engine::Resources::LoadJson(path);
  if (!doc) return {std::string(path) + " does not load"};
  T parsed;
  std::vector<std::string> notes;
  if (!T::Parse(*doc, parsed, &notes)) notes.push_back(std::string(path) + " is rejected");
  return notes;
}

}  // namespace

class AssetLinter : public RegistryFixture {};

TEST_F(AssetLinter, HeroCatalogueIsClean) {
  // The capture starts before the catalogue is asked for, so messages from a load on first use are
  // caught too.
  engine::LogCapture log;
  auto& heroes = Registry().Heroes();
  EXPECT_EQ(Join(heroes.Check()), "");
  EXPECT_EQ(Join(Notes<game::HeroesHardData>(game::HeroesHardData::kPath)), "");
  EXPECT_FALSE(log.Contains("[HeroesHardData]"));
}

TEST_F(AssetLinter, HeroZeroHasSkinsWorthCollecting) {
  auto& heroes = Registry().Heroes();
  const auto* hero = heroes.GetHeroDataIndex(0);
  // The checks below go through this pointer, so a missing hero has to end the test here.
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->id, 0);
  EXPECT_GE(hero->skins.size(), 15u);
  EXPECT_FALSE(hero->skeletonData.empty());
  EXPECT_FALSE(hero->baseAnim.empty());
  EXPECT_FALSE(hero->animWin.empty());

  // The first-start skin exists, is free and can be worn.
  const SkinInfo* first = heroes.GetSkinDataHero(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->category, Category::Regular);
  EXPECT_EQ(first->cost, 0);
  EXPECT_FALSE(first->isLock);

  std::set<std::string> rigSkins;
  int gifts = 0, rated = 0, locked = 0;
  for (const SkinInfo& s : hero->skins) {
    const std::string at = "skin " + std::to_string(s.id);
    // Icon, dead icon and running frames (their files are checked by Check); the rig's variant.
    EXPECT_FALSE(s.iconDead.empty()) << at;
    // One picture would not move, so running needs at least two frames.
    EXPECT_GE(s.runAnim.size(), 2u) << at;
    EXPECT_FALSE(s.anim.empty()) << at;
    EXPECT_FALSE(s.effectInGame.empty()) << at;
    // The insert reports false for a name already in the set, so each skin needs its own variant
    // on the rig.
    EXPECT_TRUE(rigSkins.insert(s.rigSkin).second) << at << " shares rig skin '" << s.rigSkin << "'";
    if (s.isGift) {
      ++gifts;
      EXPECT_FALSE(s.costIap.empty()) << at << ": a gift-only skin must not be sold for coins";
    }
    if (s.isUnlockByRate) ++rated;
    if (s.isLock) ++locked;
  }
  EXPECT_GE(gifts, 2);
  // Exactly one skin is unlocked by rating. The Regular row below relies on it, since it expects
  // that skin in last place.
  EXPECT_EQ(rated, 1);
  EXPECT_GE(locked, 2);

  for (int c = 0; c < game::kCategoryCount; ++c) {
    const auto cat = static_cast<Category>(c);
    // The list is a copy, so sorting it leaves the catalogue's own order alone.
    std::vector<SkinInfo> list = heroes.GetSkin(cat);
    EXPECT_GT(heroes.GetNumberHero(cat), 0) << "category " << c;
    std::sort(list.begin(), list.end(), [](const SkinInfo& a, const SkinInfo& b) { return a.indexShow < b.indexShow; });
    std::set<int> shown;
    // Equal indexShow values would leave the order within the row undefined. The same number may
    // still appear in two categories, because the set starts empty for each.
    for (const SkinInfo& s : list) EXPECT_TRUE(shown.insert(s.indexShow).second) << "indexShow twice in category " << c;
    if (cat == Category::Regular) {
      // Prices rise along the shop row; the rating's skin is free once rated, and shows last.
      std::vector<SkinInfo> priced;
      // The rating's skin costs 0 yet shows last, so it is left out; otherwise the rising price
      // check would fail at the end of the row.
      for (const SkinInfo& s : list)
        if (!s.isUnlockByRate) priced.push_back(s);
      // Each price is compared with the one before it, starting from the second. Equal prices fail
      // as well, and the rating's skin between two others would not break the chain.
      for (size_t i = 1; i < priced.size(); ++i)
        EXPECT_GT(priced[i].cost, priced[i - 1].cost) << "Regular skin " << priced[i].id;
      // Calling back() on an empty list is undefined, so the test stops here first.
      ASSERT_FALSE(list.empty());
      EXPECT_TRUE(list.back().isUnlockByRate) << "the rating's skin closes the coin row";
      EXPECT_EQ(list.back().cost, 0);
    }
    if (cat == Category::Premium)
      for (const SkinInfo& s : list) {
        // The range includes both ends: 2 and 5 are allowed, 1 and 6 are not.
        EXPECT_GE(s.cost, 2) << "Premium skin " << s.id;
        EXPECT_LE(s.cost, 5) << "Premium skin " << s.id;
      }
  }
  // The level gift always has something to hand out at first start.
  EXPECT_NE(Registry().GetNewSkinIndex(), -1);
}

TEST_F(AssetLinter, PetCatalogueHasPetsZeroToFour) {
  engine::LogCapture log;
  auto& pets = Registry().Pets();
  EXPECT_EQ(Join(pets.Check()), "");
  EXPECT_EQ(Join(Notes<game::ListPetsHardData>(game::ListPetsHardData::kPath)), "");
  EXPECT_FALSE(log.Contains("[ListPetsHardData]"));
  std::set<int> ids;
  for (const auto& p : pets.Pets) {
    ids.insert(p.id);
    const std::string at = "pet " + std::to_string(p.id);
    EXPECT_FALSE(p.name.empty()) << at;
    EXPECT_FALSE(p.descriptionPet.empty()) << at;
    EXPECT_FALSE(p.skeletonData.empty()) << at;
    EXPECT_FALSE(p.idle.empty()) << at;
    // The next line reads the first skin, which must exist.
    ASSERT_FALSE(p.skins.empty()) << at;
    EXPECT_FALSE(p.skins.front().emotion.empty()) << at;
  }
  // Comparing sets asks which ids occur, so the order of the pets in the file does not matter. A
  // missing id fails, and so does an extra one such as 5.
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(AssetLinter, CoinShopHasAFeaturedOfferAndVideoOffers) {
  engine::LogCapture log;
  auto& shop = Registry().CoinShop();
  EXPECT_EQ(Join(shop.Check()), "");
  EXPECT_EQ(Join(Notes<game::CoinShopData>(game::CoinShopData::kPath)), "");
  EXPECT_FALSE(log.Contains("[CoinShopData]"));
  // The featured offer is the one in LayerOne, and it must give more than nothing.
  EXPECT_GT(shop.LayerOne().ValueInt(), 0);
  EXPECT_GE(shop.VideoOffers().size(), 4u);
  for (const auto* o : shop.VideoOffers()) EXPECT_FALSE(o->Name().empty());
}

TEST_F(AssetLinter, EveryWinConditionOfARecordHasItsIcon) {
  auto& r = Registry();
  for (Condition c : {Condition::Princess, Condition::Enemy, Condition::Chest, Condition::Coin})
    EXPECT_FALSE(r.GetSprite(c).empty()) << static_cast<int>(c);
}

TEST_F(AssetLinter, LevelAssetsAreRecordsWithAKnownCondition) {
  auto& r = Registry();
  // With no levels the loop below would pass without checking anything.
  ASSERT_GT(r.MaxLevel(), 0);
  for (int i = 0; i < r.MaxLevel(); ++i) {
    auto level = r.GetLevel(i);
    ASSERT_NE(level, nullptr) << i;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next line reports the level by name and nothing is thrown.
    auto record = nlohmann::json::parse(level->OutputData(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << level->name;
    // Must stop the test on failure: converting a cdw that is not text would throw two lines
    // below.
    ASSERT_TRUE(record.contains("cdw") && record["cdw"].is_string()) << level->name;
    game::Condition c;
    EXPECT_TRUE(game::LevelHardData::ConditionFromName(record["cdw"], c)) << level->name;
    // The level's own condition must agree with the name written in its record.
    EXPECT_EQ(level->GetCondition(), c) << level->name;
    EXPECT_TRUE(record.contains("dat") && record["dat"].is_array()) << level->name;
    // The record text is stored in pieces, and none may be longer than lengthPerString.
    for (const auto& piece : level->data) EXPECT_LE(piece.size(), size_t(game::LevelHardData::lengthPerString));
  }
}

// The gift track and the home are authored beside these catalogues: their own checks, and the gifts must
// give skins and pets that exist.
TEST_F(AssetLinter, RoomAndGiftCataloguesAreClean) {
  auto& r = Registry();
  EXPECT_EQ(Join(r.RoomData().Check()), "");
  {
    // An entry the reader leaves out (a price below 0, a field of the wrong type) is only logged.
    engine::LogCapture log;
    // Parsed again from the file, since entries dropped while reading are gone from the loaded
    // catalogue and Check cannot see them.
    auto doc = engine::Resources::LoadJson(game::RoomsDecorationData::kPath);
    ASSERT_TRUE(doc);
    game::RoomsDecorationData parsed;
    EXPECT_TRUE(game::RoomsDecorationData::Parse(*doc, parsed));
    EXPECT_FALSE(log.Contains("[RoomsDecorationData]")) << "a room catalogue entry is left out";
  }
  EXPECT_GE(r.RoomData().GetNumberRoom(), 3);
  EXPECT_EQ(Join(r.Gifts().Check()), "");
}

TEST_F(AssetLinter, GiftsGiveSkinsAndPetsThatExistAndEveryGiftOnlyItemIsOnTheTrack) {
  auto& r = Registry();
  // Pairs of owner id and skin id, because a skin id is looked up within its hero or pet: skin 0
  // of pet 1 is not skin 0 of pet 4.
  std::set<std::pair<int, int>> heroGifts, petGifts;
  for (const auto& gift : r.Gifts().data) {
    // The action's type decides which catalogue is asked. A gift that gives neither a skin nor a
    // pet matches no branch and is passed over.
    if (const auto* h = dynamic_cast<const game::GiftActionHero*>(gift.Action())) {
      EXPECT_NE(r.Heroes().GetSkinDataHero(h->indexHero, h->indexSkin), nullptr) << gift.GetID();
      heroGifts.insert({h->indexHero, h->indexSkin});
    } else if (const auto* p = dynamic_cast<const game::GiftActionPet*>(gift.Action())) {
      EXPECT_NE(r.Pets().GetSkinDataPet(p->indexPet, p->indexSkin), nullptr) << gift.GetID();
      petGifts.insert({p->indexPet, p->indexSkin});
    }
  }
  for (const SkinInfo& s : r.Heroes().GetHeroDataIndex(0)->skins) {
    // A locked gift skin may be missing from the track. The pets below have no such exception.
    if (s.isGift && !s.isLock) {
      EXPECT_TRUE(heroGifts.count({0, s.id})) << "gift-only hero skin " << s.id << " is on no gift";
    }
  }
  for (const auto& p : r.Pets().Pets) {
    for (const SkinInfo& s : p.skins) {
      if (s.isGift) {
        // The reverse direction: a gift-only item that no gift names is reported with its ids.
        EXPECT_TRUE(petGifts.count({p.id, s.id})) << "gift-only pet " << p.id << " skin " << s.id << " is on no gift";
      }
    }
  }
}

}  // namespace registry_test
