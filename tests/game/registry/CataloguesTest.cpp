/*
 * Parses small hand-written catalogues of heroes, pets and coin offers, then checks lookups,
 * defaults, reported problems and loading through the registry. Parsing drops a bad entry, logs it
 * and keeps the rest, while unknown fields only become notes. Hero skins must be split by category
 * before the lists per category answer, and the registry does this when it loads the file. Check
 * is a separate pass over a parsed catalogue that lists authoring mistakes such as repeated ids
 * and absent pictures. The registry tests write their own asset files first, because a catalogue
 * is read once and then kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegistryFixture.h"
#include "engine/core/Log.h"
#include "game/data/CoinShopData.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"

using game::Category;
using game::CoinShopData;
using game::HeroesHardData;
using game::ListPetsHardData;
using nlohmann::ordered_json;

namespace registry_test {

namespace {

// Builds the smallest skin record these tests need. The icon path is a placeholder that matters
// only to Check, which the tests using this helper do not call.
ordered_json Skin(int id, const char* category, bool locked = false, int indexShow = 0) {
  return {{"id", id}, {"category", category}, {"isLock", locked}, {"indexShow", indexShow}, {"icon", "Textures/x"}};
}

// Keeps the list order, so comparing ids also checks the order of the skins.
std::vector<int> Ids(const std::vector<game::SkinInfo>& skins) {
  std::vector<int> out;
  for (const auto& s : skins) out.push_back(s.id);
  return out;
}

// A rejected document is recorded as a failure but does not stop the test, and the caller still
// receives whatever h holds. Pass notes to collect unknown fields; null leaves them out.
HeroesHardData Heroes(const ordered_json& doc, std::vector<std::string>* notes = nullptr) {
  HeroesHardData h;
  EXPECT_TRUE(HeroesHardData::Parse(doc, h, notes));
  return h;
}

}  // namespace

TEST(HeroCatalogue, SplitsSkinsByCategoryInCatalogueOrder) {
  // The categories are interleaved and the ids out of order on purpose, so a split that sorted by
  // id or grouped differently would show.
  auto h = Heroes({{"Heroes",
                    {{{"id", 0},
                      {"skins",
                       {Skin(0, "Regular"), Skin(4, "Premium"), Skin(1, "Regular", true), Skin(2, "PrizeBox"),
                        Skin(5, "Premium"), Skin(3, "Regular")}}},
                     {{"id", 1}, {"skins", {Skin(0, "Premium")}}}}}});
  // Before the split there are no lists to count.
  EXPECT_EQ(h.GetNumberHero(Category::Regular), -1);
  EXPECT_TRUE(h.GetSkin(Category::Regular).empty());

  h.SplitCategory();
  EXPECT_EQ(Ids(h.GetSkin(Category::Regular)), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Ids(h.GetSkin(Category::Premium)), (std::vector<int>{4, 5}));
  EXPECT_EQ(Ids(h.GetSkin(Category::PrizeBox)), (std::vector<int>{2}));
  // Every hero is split, and a category without skins still gets its (empty) list.
  EXPECT_EQ(h.Heroes[1].skinCanUse.size(), 3u);
  EXPECT_TRUE(h.Heroes[1].skinCanUse.at(Category::PrizeBox).empty());

  // Counts leave locked skins out; the lists do not.
  EXPECT_EQ(h.GetNumberHero(Category::Regular), 2);
  EXPECT_EQ(h.GetNumberHero(Category::Premium), 2);
  // The total covers the first hero's unlocked skins: 2 Regular, 2 Premium and 1 PrizeBox make 5.
  // The second hero's Premium skin is not added.
  EXPECT_EQ(h.NumberHero(), 5);
}

TEST(HeroCatalogue, NumberHeroIsComputedOnce) {
  auto h = Heroes({{"Heroes", {{{"id", 0}, {"skins", {Skin(0, "Regular"), Skin(1, "Regular")}}}}}});
  EXPECT_EQ(h.NumberHero(), 2);
  // Removing a skin after the first call must not change the answer, because the total is kept in
  // numberHeroes from then on.
  h.Heroes[0].skins.pop_back();
  EXPECT_EQ(h.NumberHero(), 2);
  EXPECT_EQ(h.numberHeroes, 2);
}

TEST(HeroCatalogue, LookupsAnswerNoneForUnknownIds) {
  // The hero with id 3 sits at position 0 and the one with id 0 at position 1, so mixing up the
  // two kinds of lookup gives a wrong hero instead of passing by luck.
  auto h = Heroes({{"Heroes", {{{"id", 3}, {"skins", {Skin(7, "Regular")}}}, {{"id", 0}, {"skins", {Skin(2, "Premium")}}}}}});
  EXPECT_EQ(h.GetHeroDataIndex(0)->id, 3);
  EXPECT_EQ(h.GetHeroDataIndex(1)->id, 0);
  EXPECT_EQ(h.GetHeroDataIndex(2), nullptr);
  // A negative position is answered like one past the end, with none.
  EXPECT_EQ(h.GetHeroDataIndex(-1), nullptr);
  EXPECT_EQ(h.GetHeroDataID(0)->id, 0);
  EXPECT_EQ(h.GetHeroDataID(1), nullptr);
  EXPECT_EQ(h.GetSkinDataHero(3, 7)->id, 7);
  // Skin 7 exists, but under hero 3. Skin ids only count within their own hero.
  EXPECT_EQ(h.GetSkinDataHero(0, 7), nullptr);
  EXPECT_EQ(h.GetSkinDataHero(9, 2), nullptr);

  HeroesHardData empty;
  EXPECT_EQ(empty.NumberHero(), 0);
  // Even without heroes the total is 0 while the count per category is -1, because no split has
  // run.
  EXPECT_EQ(empty.GetNumberHero(Category::Premium), -1);
  EXPECT_EQ(empty.GetHeroDataIndex(0), nullptr);
}

TEST(HeroCatalogue, FillIndexSkillRenumbersTheFirstHero) {
  // Ids 9, 4, 9 include a duplicate, and renumbering replaces each by its position: 0, 1, 2.
  auto h = Heroes({{"Heroes", {{{"id", 0}, {"skins", {Skin(9, "Regular"), Skin(4, "Premium"), Skin(9, "Regular")}}}}}});
  h.SplitCategory();
  h.FillIndexSkill();
  EXPECT_EQ(Ids(h.Heroes[0].skins), (std::vector<int>{0, 1, 2}));
  // The split ran before the renumbering, so this shows that the category lists carry the new ids
  // too. Positions 0 and 2 were the Regular ones.
  EXPECT_EQ(Ids(h.GetSkin(Category::Regular)), (std::vector<int>{0, 2}));
}

TEST(HeroCatalogue, ReadsEveryAuthoredField) {
  // Here category is given as the number 1 where other tests use its name; both forms are
  // accepted, and 1 reads as Premium. The other values differ from the defaults, so a field that
  // is not read shows up.
  auto h = Heroes(ordered_json::parse(R"({"Heroes": [{
      "id": 0, "name": "Hero", "cost": 5, "skeletonData": "Anim/Hero", "baseAnim": "idle", "animWin": "win",
      "skins": [{ "id": 3, "indexShow": 2, "icon": "T/i", "iconDead": "T/d", "runAnim": ["T/r0", "T/r1"], "cost": 900,
                  "effectInGame": "Anim/HeroEffects/viking", "anim": "Anim/HeroSkins/viking", "rigSkin": "viking",
                  "costIap": "gift", "emotion": "T/e", "colorBG": "#ff0000", "colorGlory": "#00ff0080",
                  "isLock": true, "isGift": true, "isUnlockByRate": true, "category": 1 }]}]})"));
  const auto& hero = h.Heroes.at(0);
  EXPECT_EQ(hero.name, "Hero");
  EXPECT_EQ(hero.cost, 5);
  EXPECT_EQ(hero.skeletonData, "Anim/Hero");
  EXPECT_EQ(hero.BaseAnim(), "idle");
  EXPECT_EQ(hero.AnimWin(), "win");
  const auto& s = hero.skins.at(0);
  EXPECT_EQ(s.id, 3);
  EXPECT_EQ(s.indexShow, 2);
  EXPECT_EQ(s.icon, "T/i");
  EXPECT_EQ(s.iconDead, "T/d");
  EXPECT_EQ(s.runAnim, (std::vector<std::string>{"T/r0", "T/r1"}));
  EXPECT_EQ(s.cost, 900);
  EXPECT_EQ(s.effectInGame, "Anim/HeroEffects/viking");
  EXPECT_EQ(s.anim, "Anim/HeroSkins/viking");
  EXPECT_EQ(s.rigSkin, "viking");
  EXPECT_EQ(s.CostIap(), "gift");
  EXPECT_EQ(s.Emotion(), "T/e");
  // A colour of six digits has no alpha part and becomes fully opaque.
  EXPECT_EQ(s.ColorBg(), engine::Color(1, 0, 0, 1));
  // The last two of the eight digits are the alpha: hex 80 is 128, so about 0.502.
  EXPECT_NEAR(s.ColorGlory().a, 128 / 255.0f, 1e-4);
  EXPECT_TRUE(s.IsLock());
  EXPECT_TRUE(s.IsGift());
  EXPECT_TRUE(s.IsUnlockByRate());
  EXPECT_EQ(s.GetCategory(), Category::Premium);

  // Defaults of a skin that says nothing.
  game::SkinInfo none;
  // An id of -1 stands for one that was never authored, and Check reports such a skin.
  EXPECT_EQ(none.id, -1);
  EXPECT_EQ(none.category, Category::Regular);
  EXPECT_FALSE(none.isLock);
}

TEST(HeroCatalogue, ABadSkinOrHeroIsLeftOutAndTheRestKept) {
  // Created before parsing so that the errors logged along the way are caught.
  engine::LogCapture log;
  std::vector<std::string> notes;
  auto h = Heroes(ordered_json::parse(R"({"Heroes": [
      {"id": 0, "skins": [
        {"id": 0, "category": "Regular"},
        {"id": 1, "cost": "cheap"},
        {"id": 2, "category": "Legendary"},
        {"id": 3, "category": 7},
        {"id": 4, "colorBG": "red"},
        {"id": 5, "category": "Premium", "price": 3}]},
      {"id": "one", "skins": []},
      {"id": 2, "skins": 5}],
      "version": 2, "_doc": "ignored"})"),
                  &notes);
  // The two other heroes go completely: one has text as its id, the other a number where its skin
  // list belongs.
  ASSERT_EQ(h.Heroes.size(), 1u);
  // Skins 1 to 4 each have one bad value and are dropped. Skin 5 stays, since an unknown field is
  // no reason to lose it.
  EXPECT_EQ(Ids(h.Heroes[0].skins), (std::vector<int>{0, 5}));
  // Indices in the messages count positions in the authored document, so they still point at the
  // right entry after others were dropped.
  EXPECT_TRUE(log.Contains("Heroes[0].skins[1].cost is not an integer", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Heroes[0].skins[2].category is not Regular, Premium or PrizeBox", engine::LogLevel::Error));
  // A number outside the enum gets a different message from an unknown name such as the one above.
  EXPECT_TRUE(log.Contains("Heroes[0].skins[3].category is not a category", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Heroes[0].skins[4].colorBG is not a colour", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Heroes[1].id is not an integer", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Heroes[2].skins is not a list", engine::LogLevel::Error));
  // Unknown fields are the linter's to report; documentation keys are not fields.
  EXPECT_EQ(notes, (std::vector<std::string>{"Heroes[0].skins[5].price is not a skin field", "version is not a catalogue field"}));
}

TEST(HeroCatalogue, ADocumentThatIsNoCatalogueIsRejected) {
  engine::LogCapture log;
  HeroesHardData h;
  // The top level has to be an object, so a bare list is refused outright. Unlike a single bad
  // skin, this leaves nothing to keep.
  EXPECT_FALSE(HeroesHardData::Parse(ordered_json::array(), h));
  EXPECT_FALSE(HeroesHardData::Parse({{"Heroes", 3}}, h));
  EXPECT_TRUE(log.Contains("[HeroesHardData]", engine::LogLevel::Error));
}

TEST(HeroCatalogue, CheckFindsAuthoringProblems) {
  auto h = Heroes(ordered_json::parse(R"({"Heroes": [
      {"id": 0, "skins": [{"id": 0, "icon": "Textures/white"}, {"id": 0, "icon": "Textures/white"},
                          {"icon": "Textures/white", "category": "Premium"},
                          {"id": 3, "iconDead": "Textures/nope", "runAnim": ["Textures/white", "Textures/gone"]}]},
      {"id": 0}, {}]})"));
  // Problems come in document order: first each hero's skins, then the heroes, and at the end the
  // categories the first hero lacks. Its Regular and Premium skins exist, so only PrizeBox is
  // reported. An empty icon and an icon whose file is absent are different problems, and a path is
  // looked up with .svg added.
  EXPECT_EQ(h.Check(), (std::vector<std::string>{
                           "hero 0 skin 0 is listed twice",
                           "hero 0 has a skin without an id",
                           "hero 0 skin 3 has no icon",
                           "hero 0 skin 3: iconDead Textures/nope.svg does not exist",
                           "hero 0 skin 3: runAnim[1] Textures/gone.svg does not exist",
                           "hero 0 is listed twice",
                           "hero at position 2 has no id",
                           "the first hero has no PrizeBox skin",
                       }));
}

// ---- pets ----

TEST(PetCatalogue, LookupsAndFields) {
  // Pet 4 comes before pet 1, so position and id disagree, and pet 1 has neither skins nor a scale
  // in order to exercise the empty and default cases.
  ListPetsHardData p;
  ASSERT_TRUE(ListPetsHardData::Parse(ordered_json::parse(R"({"Pets": [
      {"id": 4, "name": "Griffin", "skeletonData": "Anim/Pets/griffin", "egg": "Anim/Pets/egg", "costKeyIap": "k",
       "idle": "idle", "fly": "fly", "transformAnim": "transform", "descriptionPet": "a\\nb", "scaleWhenTransform": 1.5,
       "skins": [{"id": 0, "cost": 0, "isGift": true}, {"id": 2, "cost": 40}]},
      {"id": 1, "skins": []}]})"),
                                      p));
  EXPECT_EQ(p.NumberPet(), 2);
  EXPECT_EQ(p.GetPetDataIndex(0)->id, 4);
  EXPECT_EQ(p.GetPetDataIndex(2), nullptr);
  EXPECT_EQ(p.GetPetDataIndex(-1), nullptr);
  EXPECT_EQ(p.GetPetDataID(1)->id, 1);
  EXPECT_EQ(p.GetPetDataID(0), nullptr);
  EXPECT_EQ(p.GetSkinDataPet(4, 2)->cost, 40);
  // Skin ids 0 and 2 leave a gap, so 1 must answer none and not the skin at position 1.
  EXPECT_EQ(p.GetSkinDataPet(4, 1), nullptr);
  EXPECT_EQ(p.GetSkinDataPet(1, 0), nullptr);
  const auto* g = p.GetPetDataID(4);
  EXPECT_EQ(g->name, "Griffin");
  EXPECT_EQ(g->skeletonData, "Anim/Pets/griffin");
  EXPECT_EQ(g->Egg(), "Anim/Pets/egg");
  EXPECT_EQ(g->CostKeyIap(), "k");
  EXPECT_EQ(g->Idle(), "idle");
  EXPECT_EQ(g->Fly(), "fly");
  EXPECT_EQ(g->TransformAnim(), "transform");
  // Parsing keeps the backslash and the n as two characters. Turning them into a line break is the
  // job of WithLineBreaks.
  EXPECT_EQ(g->DescriptionPet(), "a\\nb");
  EXPECT_FLOAT_EQ(g->ScaleWhenTransform(), 1.5f);
  // A pet that gives no scale keeps its size, with a factor of 1.
  EXPECT_FLOAT_EQ(p.GetPetDataID(1)->ScaleWhenTransform(), 1.0f);

  ListPetsHardData none;
  EXPECT_EQ(none.NumberPet(), 0);
}

TEST(PetCatalogue, DescriptionLineBreaks) {
  // Only a backslash followed by n is replaced. A backslash at the very end or before another
  // letter stays, and the end case also guards against reading past the text.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"plain", "plain"}, {"a\\nb", "a\nb"}, {"\\n\\n", "\n\n"}, {"ends\\", "ends\\"}, {"\\x", "\\x"}};
  for (auto [in, out] : cases) EXPECT_EQ(game::PetHardData::WithLineBreaks(in), out) << in;
}

// ---- coin shop ----

TEST(CoinShopCatalogue, OffersAndTheirValues) {
  // The offers mix both spellings of a field: value as text or number, typeCoinFly as a name or as
  // an index.
  CoinShopData shop;
  std::vector<std::string> notes;
  ASSERT_TRUE(CoinShopData::Parse(ordered_json::parse(R"({
      "layerOne": {"name": "Big", "sprite": "S/big", "value": "1000", "typeCoinFly": "MegaSuperUltraBig", "isVideo": true},
      "data": [{"name": "A", "value": "60", "typeCoinFly": 0, "isVideo": true},
               {"name": "B", "value": 250, "typeCoinFly": "High"},
               {"name": "C", "value": "300", "typeCoinFly": "Huge"},
               {"name": "D", "value": "45", "isVideo": true, "price": 1}]})"),
                                  shop, &notes));
  EXPECT_EQ(shop.LayerOne().Name(), "Big");
  EXPECT_EQ(shop.LayerOne().ValueInt(), 1000);
  EXPECT_EQ(shop.LayerOne().GetTypeCoinFly(), game::TypeCoinFly::MegaSuperUltraBig);
  ASSERT_EQ(shop.CoinPack().size(), 3u);  // C has no such coin-fly size
  // B wrote its value as the number 250, and it is stored as text like the others.
  EXPECT_EQ(shop.CoinPack()[1].Value(), "250");
  EXPECT_EQ(shop.CoinPack()[1].GetTypeCoinFly(), game::TypeCoinFly::High);
  // Only the video offers are presented.
  auto videos = shop.VideoOffers();
  // A and D are the video offers of the data list. The layerOne offer is a video as well but is
  // kept apart and not returned here.
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0]->Name(), "A");
  EXPECT_EQ(videos[1]->Name(), "D");
  // D is the third offer kept, yet the note says data[3], its place in the authored list. The
  // unknown field does not cost the offer its place.
  EXPECT_EQ(notes, (std::vector<std::string>{"data[3].price is not an offer field"}));
}

TEST(CoinShopCatalogue, ValueIntAnswersZeroForWhatIsNoNumber) {
  // The whole text has to be a number: 12x gives 0 and not 12, and a leading blank gives 0 too. A
  // minus sign is accepted.
  const std::pair<const char*, int> cases[] = {{"300", 300}, {"0", 0}, {"", 0}, {"abc", 0}, {"12x", 0}, {" 5", 0}, {"-5", -5}};
  for (auto [text, v] : cases) {
    game::CoinShopOffer o;
    o.value = text;
    EXPECT_EQ(o.ValueInt(), v) << text;
  }
}

// ---- loading through the registry ----

class CatalogueLoading : public RegistryFixture {
 protected:
  // Runs before the test body, so the registry's first load already looks in the temporary folder.
  CatalogueLoading() { UseTempAssets(); }
};

TEST_F(CatalogueLoading, MissingOrBrokenCataloguesAnswerEmptyAndAreLogged) {
  // Only the pet file is written, and it is valid JSON of the wrong shape. The hero and coin files
  // do not exist at all, which gives the two kinds of message checked below.
  WriteAsset("HardData/PetsData.json", "{\"Pets\": 3}");
  engine::LogCapture log;
  auto& r = Registry();
  EXPECT_TRUE(r.Heroes().Heroes.empty());
  // A catalogue that failed to load still answers, with the same -1 as one that was never split.
  EXPECT_EQ(r.Heroes().GetNumberHero(Category::Regular), -1);
  EXPECT_EQ(r.Pets().NumberPet(), 0);
  EXPECT_TRUE(r.CoinShop().CoinPack().empty());
  EXPECT_TRUE(log.Contains("[HeroesHardData] HardData/HeroesData could not be loaded", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("[ListPetsHardData] HardData/PetsData is not a pet catalogue", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("[CoinShopData] HardData/CoinShop could not be loaded", engine::LogLevel::Error));
  // Kept for the run: asking again neither reloads nor logs again.
  log.Clear();
  r.Heroes();
  r.Pets();
  EXPECT_FALSE(log.Contains("[HeroesHardData]"));
  EXPECT_FALSE(log.Contains("[ListPetsHardData]"));
}

TEST_F(CatalogueLoading, LoadedOnceSplitAtLoadAndProblemsLogged) {
  // Only this picture exists, so skin 0 is fine and skin 1, which names Textures/b, is the one
  // reported.
  WriteAsset("Textures/a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
  WriteAsset("HardData/HeroesData.json", R"({"Heroes": [{"id": 0, "skins": [
      {"id": 0, "icon": "Textures/a"}, {"id": 1, "icon": "Textures/b", "category": "Premium", "extra": 1}]}]})");
  engine::LogCapture log;
  auto& r = Registry();
  auto& heroes = r.Heroes();
  // Equal addresses prove that the second call returned the kept catalogue and not a new one.
  EXPECT_EQ(&heroes, &r.Heroes());
  // Split without waiting for the boot's preload.
  EXPECT_EQ(Ids(heroes.GetSkin(Category::Premium)), (std::vector<int>{1}));
  EXPECT_TRUE(log.Contains("hero 0 skin 1: icon Textures/b.svg does not exist", engine::LogLevel::Error));
  // An unknown field is only a warning, while the absent picture above is an error.
  EXPECT_TRUE(log.Contains("Heroes[0].skins[1].extra is not a skin field", engine::LogLevel::Warning));

  // The boot's preload splits again (an authoring change in between shows up).
  heroes.Heroes[0].skins[0].category = Category::PrizeBox;
  // Changing a skin's category does not move it between the lists by itself; it takes a new split.
  // The reference taken earlier stays valid and sees the result.
  r.PreLoad();
  EXPECT_EQ(Ids(heroes.GetSkin(Category::PrizeBox)), (std::vector<int>{0}));
}

}  // namespace registry_test
