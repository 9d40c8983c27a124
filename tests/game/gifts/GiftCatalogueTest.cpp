/*
 * Feeds JSON text to GiftFinishLevel::Parse and checks the track that comes out, then tries the
 * authoring helpers on tracks built in code. Failures have two levels: a bad gift entry is logged
 * and dropped while the rest loads, but a wrong type in one of the track's own fields rejects the
 * whole document. A track holds two lists: `data` is the catalogue, and Data() is the list in use,
 * which Ids reads. Tests on messages create a LogCapture before the call that should log.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GiftFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

using game::GiftFinishLevel;

namespace gifts_test {

namespace {

// The text must be well-formed JSON, since nlohmann's parse throws on a syntax error. A false
// result therefore means valid JSON that does not describe a track.
bool Parse(const std::string& text, GiftFinishLevel& out) {
  return GiftFinishLevel::Parse(nlohmann::ordered_json::parse(text), out);
}

}  // namespace

class GiftCatalogue : public GiftFixture {};

TEST_F(GiftCatalogue, ReadsTheTrackInOrder) {
  GiftFinishLevel track;
  ASSERT_TRUE(Parse(R"({
    "indexAdd": 2, "percentGet": [50, 34], "percentGetLoop": [20],
    "data": [
      {"announce": "NEW PET", "sprBorder": "Textures/Gifts/a",
       "action": {"type": "GiftActionPet", "indexPet": 4, "indexSkin": 0}},
      {"sprBorder": "Textures/Gifts/b", "action": {"type": "GiftActionHero", "indexHero": 0, "indexSkin": 12}},
      {"announce": "UNLIMITED", "action": {"type": "GiftActionUnlimitedHeart"}}
    ]})",
                    track));
  EXPECT_EQ(track.indexAdd, 2);
  EXPECT_EQ(track.PercentGet(), (std::vector<int>{50, 34}));
  EXPECT_EQ(track.PercentGetLoop(), std::vector<int>{20});
  ASSERT_EQ(track.data.size(), 3u);
  EXPECT_EQ(Ids(track), (std::vector<std::string>{"p40", "h012", "ulh"}));  // the list in use starts whole
  EXPECT_EQ(track.Data()[0].Announce(), "NEW PET");
  EXPECT_EQ(track.Data()[1].Announce(), "NEW SKIN");  // the default title
  EXPECT_EQ(track.Data()[1].SprBorder(), "Textures/Gifts/b");
  EXPECT_STREQ(track.Data()[2].Action()->TypeName(), "GiftActionUnlimitedHeart");
  // The indices belong to the concrete action type, while Action() gives a base pointer, hence the
  // cast and the null check before use.
  const auto* hero = dynamic_cast<const game::GiftActionHero*>(track.Data()[1].Action());
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->IndexHero(), 0);
  EXPECT_EQ(hero->IndexSkin(), 12);
}

// Of the nine entries only the first and last survive, yet Parse still succeeds. Messages number
// entries by their place in the source array, so the bad announce is data[5] even though earlier
// entries were already dropped.
TEST_F(GiftCatalogue, GiftsWithoutAUsableActionAreLeftOut) {
  engine::LogCapture log;
  GiftFinishLevel track;
  ASSERT_TRUE(Parse(R"({"data": [
      {"action": {"type": "GiftActionHero", "indexHero": 0, "indexSkin": 1}},
      {"action": {"type": "GiftActionCoins", "amount": 400}},
      {"announce": "no action"},
      {"action": {"type": "GiftActionHero", "indexHero": "zero", "indexSkin": 2}},
      {"action": {"indexPet": 1}},
      {"announce": 7, "action": {"type": "GiftActionPet", "indexPet": 1, "indexSkin": 0}},
      "gift",
      {"action": "HardData/Gifts/Nowhere"},
      {"action": {"type": "GiftActionPet", "indexPet": 2, "indexSkin": 0}}
    ]})",
                    track));
  EXPECT_EQ(Ids(track), (std::vector<std::string>{"h01", "p20"}));
  EXPECT_TRUE(log.Contains("data[1].action: unknown action type \"GiftActionCoins\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("data[2] has no usable action"));
  EXPECT_TRUE(log.Contains("data[3].action.indexHero"));
  // From data[4], whose action record has no type at all; the missing type is reported as an empty
  // one.
  EXPECT_TRUE(log.Contains("unknown action type \"\""));
  // This entry's action is valid, so a title of the wrong type is enough to drop the gift.
  EXPECT_TRUE(log.Contains("data[5].announce"));
  EXPECT_TRUE(log.Contains("data[6] is not an object"));
  EXPECT_TRUE(log.Contains("HardData/Gifts/Nowhere cannot be loaded"));
}

// The four texts fail in turn on a root that is not an object, a gift list that is not an array,
// steps that are not an array, and an index that is not a whole number.
TEST_F(GiftCatalogue, ADocumentThatIsNoTrackIsRejected) {
  for (const char* text : {R"([])", R"({"data": {}})", R"({"percentGet": "50"})", R"({"indexAdd": 1.5})"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    // Starts with a gift in it so that a failed parse that cleared or replaced the list would
    // show.
    GiftFinishLevel track = Track({Hero(0, 1)});
    EXPECT_FALSE(Parse(text, track));
    EXPECT_EQ(Ids(track), std::vector<std::string>{"h01"});  // untouched
    EXPECT_TRUE(log.Contains("[GiftFinishLevel]", engine::LogLevel::Error));
  }
}

TEST_F(GiftCatalogue, AnActionMayBeAnAssetOfItsOwn) {
  const std::string realRoot = engine::Assets::Root();
  const auto root = dir / "assets";
  std::filesystem::create_directories(root / "HardData/Gifts");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Parse looks for it.
  std::ofstream(root / "HardData/Gifts/Hero_0_5.json")
      << R"({"type": "GiftActionHero", "indexHero": 0, "indexSkin": 5})";
  // The asset is a string naming itself. Following it as another reference would never end, so it
  // has to be refused as not being a record.
  std::ofstream(root / "HardData/Gifts/Loop.json") << R"("HardData/Gifts/Loop")";
  engine::Assets::SetRoot(root.string());
  // Keeps anything cached under the previous root from answering for the temporary one.
  engine::Resources::ClearCache();

  engine::LogCapture log;
  GiftFinishLevel track;
  // The result is kept and the root restored before asserting: a failed ASSERT_TRUE leaves the
  // test at once, and later tests would then look for assets in the temporary directory.
  const bool parsed =
      Parse(R"({"data": [{"action": "HardData/Gifts/Hero_0_5"}, {"action": "HardData/Gifts/Loop"}]})", track);
  engine::Assets::SetRoot(realRoot);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(Ids(track), std::vector<std::string>{"h05"});
  EXPECT_TRUE(log.Contains("HardData/Gifts/Loop is not an action record"));
}

TEST_F(GiftCatalogue, AuthoringAids) {
  GiftFinishLevel track = Track({Hero(0, 1), game::GiftFollowLevel{}, Pet(1, 0), game::GiftFollowLevel{}});
  track.RemoveNullAction();
  ASSERT_EQ(track.data.size(), 2u);
  EXPECT_EQ(track.NumberGift(), 4);  // the list in use changes only on Reload

  struct Case {
    int indexAdd;
    size_t at;
  };
  // InsertNew limits indexAdd to the range from 0 to the list's size. With two gifts, 1 inserts
  // between them, -3 becomes 0, and 99 becomes 2, which appends.
  for (const Case& c : {Case{1, 1}, Case{-3, 0}, Case{99, 2}}) {
    SCOPED_TRACE(c.indexAdd);
    GiftFinishLevel t = Track({Hero(0, 1), Pet(1, 0)});
    t.indexAdd = c.indexAdd;
    t.InsertNew();
    ASSERT_EQ(t.data.size(), 3u);
    EXPECT_EQ(t.data[c.at].Announce(), "NEW SKIN");
    EXPECT_EQ(t.data[c.at].SprBorder(), "");
    EXPECT_EQ(t.data[c.at].Action(), nullptr);
  }
}

TEST_F(GiftCatalogue, CheckNamesWhatWouldSpoilTheTrack) {
  GiftFinishLevel track =
      Track({Gift(std::make_shared<game::GiftActionHero>(1, 12), "Textures/Gifts/gift_unlimited_heart"),
             Gift(std::make_shared<game::GiftActionHero>(11, 2), "Textures/Gifts/nowhere"), Heart(),
             game::GiftFollowLevel{}});
  track.percentGet = {50, 0};
  const auto problems = track.Check();
  // Searches for a fragment, so the checks do not depend on the order of the problems or the rest
  // of their wording.
  auto has = [&problems](const std::string& needle) {
    for (const auto& p : problems)
      if (p.find(needle) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("gift 1 has the identifier \"h112\" of gift 0"));
  // The track stores the picture path without an extension; Check adds .svg when it looks for the
  // file.
  EXPECT_TRUE(has("gift 1: picture Textures/Gifts/nowhere.svg does not exist"));
  EXPECT_TRUE(has("gift 2 has no picture"));
  EXPECT_TRUE(has("gift 3 has no action"));
  EXPECT_TRUE(has("percentGetLoop is empty"));
  EXPECT_TRUE(has("percentGet has a step of 0"));
  EXPECT_EQ(problems.size(), 7u);  // gift 3 also has no picture
}

}  // namespace gifts_test
