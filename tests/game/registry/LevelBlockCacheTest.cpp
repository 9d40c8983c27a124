/*
 * Writes numbered level files into a temporary folder and checks how the registry serves them in
 * blocks of five. A request is mapped to the start of its block, the whole block is loaded into
 * shared pointers, and later requests inside it answer with the same objects until another block
 * replaces it. Slots that cannot be filled hold null, so a level's slot is its index minus the
 * block start. The last tests take a single level asset and check how its record is cut into
 * pieces, joined again and read for its win condition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RegistryFixture.h"
#include "engine/core/Log.h"
#include "game/data/LevelHardData.h"

using game::Condition;
using game::LevelHardData;
using game::ResourcesControlData;

namespace registry_test {

namespace {

// Writes null as text, so an empty slot can be compared in the same list as the loaded names.
std::string Name(const std::shared_ptr<const LevelHardData>& level) { return level ? level->name : "null"; }

std::vector<std::string> Names(const ResourcesControlData::Block& block) {
  std::vector<std::string> out;
  for (const auto& l : block) out.push_back(Name(l));
  return out;
}

}  // namespace

class LevelBlockCache : public RegistryFixture {
 protected:
  // The temporary folder starts without levels. Each test writes the ones it needs before asking
  // the registry, which counts the files that exist.
  LevelBlockCache() { UseTempAssets(); }
};

// Indices start at 0 and file numbers at 1. Three digits is a minimum width and not a limit, so
// index 1233 gives the four digits of 1234.
TEST(LevelPath, FormatsTheAssetNumberFromOne) {
  EXPECT_EQ(ResourcesControlData::LevelPath(0), "LevelsHardData/Lv_001");
  EXPECT_EQ(ResourcesControlData::LevelPath(7), "LevelsHardData/Lv_008");
  EXPECT_EQ(ResourcesControlData::LevelPath(349), "LevelsHardData/Lv_350");
  EXPECT_EQ(ResourcesControlData::LevelPath(1233), "LevelsHardData/Lv_1234");
}

TEST(LevelPath, BlockStartTreatsNegativeIndicesAsZero) {
  // In C++ -1 % 5 is -1: a plain index - index % 5 would start the block at 0 for -1 but at -5 for -6.
  const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 5}, {9, 5}, {10, 10}, {-1, 0}, {-6, 0}};
  for (auto [index, start] : cases) EXPECT_EQ(ResourcesControlData::BlockStart(index), start) << index;
}

TEST_F(LevelBlockCache, LoadsTheWholeBlockAroundARequest) {
  WriteLevels(20);
  auto& r = Registry();
  // Index 7 belongs to the block that starts at 7 - 7 % 5 = 5. The range is half open, so from is
  // 5 and to is 10, which is no longer in it.
  auto eighth = r.GetLevel(7);
  EXPECT_EQ(Name(eighth), "Lv_008");
  EXPECT_EQ(r.from, 5);
  EXPECT_EQ(r.to, 10);
  EXPECT_EQ(Names(r.cacheLevelLoaded), (std::vector<std::string>{"Lv_006", "Lv_007", "Lv_008", "Lv_009", "Lv_010"}));
  // Every asset of the block is preloaded: its condition comes from the record.
  for (const auto& l : r.cacheLevelLoaded) EXPECT_EQ(l->GetCondition(), Condition::Enemy);

  // Inside the block nothing is loaded again: the same assets answer.
  const auto before = r.cacheLevelLoaded;
  // These compare pointers and not names, so a reload of the same file would fail. Index 9 is slot
  // 9 - 5 = 4.
  EXPECT_EQ(r.GetLevel(9), before[4]);
  EXPECT_EQ(r.GetLevel(5), before[0]);
  EXPECT_EQ(r.cacheLevelLoaded, before);

  EXPECT_EQ(Name(r.GetLevel(10)), "Lv_011");
  EXPECT_EQ(r.from, 10);
  EXPECT_EQ(r.to, 15);
  EXPECT_EQ(Names(r.cacheLevelLoaded), (std::vector<std::string>{"Lv_011", "Lv_012", "Lv_013", "Lv_014", "Lv_015"}));
}

TEST_F(LevelBlockCache, CrossingABoundaryBackAndForthReloadsEachTime) {
  WriteLevels(10);
  auto& r = Registry();
  // Indices 4 and 5 are neighbours but lie in blocks 0 to 4 and 5 to 9. Only one block is kept at
  // a time, so each step across drops the other.
  auto first = r.GetLevel(4);
  auto next = r.GetLevel(5);
  auto again = r.GetLevel(4);
  // `first` is still held, so a fresh load cannot land at its address.
  EXPECT_NE(first, again);
  EXPECT_EQ(Name(again), "Lv_005");
  // next is still held for the same reason as first, which keeps the address comparison
  // meaningful.
  EXPECT_NE(next, r.GetLevel(5));
}

TEST_F(LevelBlockCache, ReleasesUnusedStoreEntriesWhenTheBlockChanges) {
  WriteLevels(10);
  WriteAsset("Other/Thing.json", "{}");
  auto& r = Registry();
  r.GetLevel(0);
  // The level records were parsed into their assets; the store keeps none of them.
  EXPECT_EQ(engine::Resources::CachedCount(), 0u);

  engine::Resources::LoadJson("Other/Thing");  // held by nobody
  r.GetLevel(3);                               // same block: the store is left alone
  // The unused entry survives, because the store is cleaned only when the block changes.
  EXPECT_EQ(engine::Resources::CachedCount(), 1u);
  r.GetLevel(6);                               // new block
  EXPECT_EQ(engine::Resources::CachedCount(), 0u);
}

TEST_F(LevelBlockCache, ANegativeIndexIsLevelZero) {
  WriteLevels(10);
  auto& r = Registry();
  EXPECT_EQ(Name(r.GetLevel(-1)), "Lv_001");
  EXPECT_EQ(r.from, 0);
  EXPECT_EQ(r.to, 5);
  // -6 is the case a plain remainder would get wrong, since it would start the block at -5.
  EXPECT_EQ(Name(r.GetLevel(-6)), "Lv_001");
  EXPECT_EQ(Names(r.GetProcess(-3))[0], "Lv_001");
}

TEST_F(LevelBlockCache, MaxLevelNeverExceedsTheAssetsThatExist) {
  WriteLevels(12);
  auto& r = Registry();
  EXPECT_EQ(r.maxLevel, ResourcesControlData::kDefaultMaxLevel);
  // The answer is the smaller of the authored number and the count of files, here 12 because the
  // default lies above it.
  EXPECT_EQ(r.MaxLevel(), 12);

  // An authored number below the assets wins.
  r.maxLevel = 8;
  EXPECT_EQ(r.MaxLevel(), 8);
  r.maxLevel = 0;
  EXPECT_EQ(r.MaxLevel(), 0);
  r.maxLevel = 350;
  EXPECT_EQ(r.MaxLevel(), 12);

  // Counting stops at the first missing asset.
  RemoveAsset("LevelsHardData/Lv_004.json");
  r.maxLevel = 349;  // a new authored number counts again
  // Lv_005 to Lv_012 are still there, but only the three files before the gap count.
  EXPECT_EQ(r.MaxLevel(), 3);
}

TEST_F(LevelBlockCache, TheLastBlockLoadsWhatExists) {
  WriteLevels(12);
  auto& r = Registry();
  engine::LogCapture log;
  EXPECT_EQ(Name(r.GetLevel(11)), "Lv_012");
  EXPECT_EQ(r.from, 10);
  // The block always has five slots. Indices 12 to 14 have no file and stay null instead of
  // shortening the list.
  EXPECT_EQ(Names(r.cacheLevelLoaded), (std::vector<std::string>{"Lv_011", "Lv_012", "null", "null", "null"}));
  // Past the end is not an authoring error.
  EXPECT_FALSE(log.Contains("[ResourcesControlData]", engine::LogLevel::Error));

  EXPECT_EQ(Names(r.GetProcess(10)), (std::vector<std::string>{"Lv_011", "Lv_012", "null", "null", "null"}));

  // An authored number inside the assets cuts the block there too.
  r.maxLevel = 7;
  r.GetLevel(0);
  // With the limit at 7, indices 5 and 6 are the last ones allowed. Lv_008 to Lv_010 exist as
  // files but are not handed out.
  EXPECT_EQ(Names(r.GetProcess(6)), (std::vector<std::string>{"Lv_006", "Lv_007", "null", "null", "null"}));
}

TEST_F(LevelBlockCache, ALevelPastTheLastAnswersNoneAndKeepsTheBlock) {
  // Seven files make 0 to 6 the valid indices, so the second block is only partly filled.
  WriteLevels(7);
  auto& r = Registry();
  auto held = r.GetLevel(2);
  engine::LogCapture log;
  // Index 7 would fall into the block of 5 and 6, which do exist. It is refused before any block
  // is switched, so from stays 0 and the level held earlier is still the one served.
  EXPECT_EQ(r.GetLevel(7), nullptr);
  EXPECT_EQ(r.GetLevel(400), nullptr);
  EXPECT_TRUE(log.Contains("there is no level 7", engine::LogLevel::Error));
  EXPECT_EQ(r.from, 0);
  EXPECT_EQ(r.GetLevel(2), held);
  // For a level past the end no slot is filled, not even those of levels 5 and 6 from the same
  // block.
  for (const auto& l : r.GetProcess(9)) EXPECT_EQ(l, nullptr);
}

TEST_F(LevelBlockCache, NoLevelAssetsAtAll) {
  auto& r = Registry();
  EXPECT_EQ(r.MaxLevel(), 0);
  EXPECT_EQ(r.GetLevel(0), nullptr);
  for (const auto& l : r.GetProcess(0)) EXPECT_EQ(l, nullptr);
}

TEST_F(LevelBlockCache, AnUnreadableAssetInsideABlockIsLoggedAndTheRestLoads) {
  WriteLevels(5);
  // Valid JSON, but data is a number where the list of text pieces belongs.
  WriteAsset("LevelsHardData/Lv_003.json", "{\"data\": 12}");
  auto& r = Registry();
  engine::LogCapture log;
  EXPECT_EQ(r.GetLevel(2), nullptr);
  EXPECT_TRUE(log.Contains("Lv_003", engine::LogLevel::Error));
  // The broken level leaves a hole in its own slot, so the levels after it do not move up and keep
  // answering to their own index.
  EXPECT_EQ(Names(r.cacheLevelLoaded), (std::vector<std::string>{"Lv_001", "Lv_002", "null", "Lv_004", "Lv_005"}));
}

TEST_F(LevelBlockCache, GetProcessAnswersTheBlockOfItsLevel) {
  WriteLevels(15);
  auto& r = Registry();
  EXPECT_EQ(Names(r.GetProcess(13)), (std::vector<std::string>{"Lv_011", "Lv_012", "Lv_013", "Lv_014", "Lv_015"}));
  // The block it loaded serves the level that is then played.
  auto block = r.GetProcess(13);
  // 13 lies in the block that starts at 10, so level 10 is slot 0. The same pointer shows that
  // GetProcess filled the shared cache.
  EXPECT_EQ(r.GetLevel(10), block[0]);
}

TEST_F(LevelBlockCache, ConditionsComeFromTheRecords) {
  const std::pair<const char*, Condition> cases[] = {{"Princess", Condition::Princess}, {"Enemy", Condition::Enemy},
                                                     {"Chest", Condition::Chest},       {"Coin", Condition::Coin},
                                                     {"Hero", Condition::Hero}};
  int i = 0;
  // The position in the table becomes the level index, so the same counter finds each level again
  // below.
  for (auto [name, c] : cases) WriteLevel(i++, name);
  auto& r = Registry();
  i = 0;
  for (auto [name, c] : cases) EXPECT_EQ(r.GetLevel(i++)->GetCondition(), c) << name;
}

// ---- the asset itself ----

TEST(LevelHardDataPieces, CutsTheRecordIntoPiecesOf300) {
  // One asset is reused for all lengths, so InputData must replace the earlier pieces and not add
  // to them.
  LevelHardData a;
  // Full pieces come first and the rest last: 905 gives three of 300 and one of 5. An exact
  // multiple such as 900 adds no empty piece, and an empty text gives none at all.
  const std::pair<size_t, std::vector<size_t>> cases[] = {
      {0, {}}, {1, {1}}, {300, {300}}, {301, {300, 1}}, {900, {300, 300, 300}}, {905, {300, 300, 300, 5}}};
  for (const auto& [length, pieces] : cases) {
    std::string text;
    // The letters repeat every 26, which does not divide 300, so pieces joined in the wrong order
    // would not give back the same text.
    for (size_t k = 0; k < length; ++k) text.push_back(char('a' + k % 26));
    a.InputData(text);
    std::vector<size_t> sizes;
    for (const auto& p : a.data) sizes.push_back(p.size());
    EXPECT_EQ(sizes, pieces) << length;
    EXPECT_EQ(a.OutputData(), text);
  }
}

TEST(LevelHardDataPreload, KeepsTheConditionForUnknownOrBrokenRecords) {
  engine::LogCapture log;
  const std::pair<const char*, Condition> cases[] = {
      {R"({"cdw":"Other"})", Condition::Other},      {R"({"cdw":"Dragon"})", Condition::Chest},
      {R"({"cdw":3})", Condition::Chest},             {R"({"ntg":2})", Condition::Chest},
      {R"({"cdw":"Enemy"} trailing)", Condition::Chest}, {"[1, 2]", Condition::Chest},
      {"", Condition::Chest}};
  for (auto [record, expected] : cases) {
    LevelHardData a;
    a.name = "Lv_042";
    // Chest is set beforehand as a marker. Only the first record has a usable condition, so the
    // others must leave Chest in place, whether the name is unknown, has the wrong type or is
    // absent, or the text cannot be parsed.
    a.condition = Condition::Chest;
    a.InputData(record);
    a.Preload();
    EXPECT_EQ(a.GetCondition(), expected) << record;
  }
  EXPECT_TRUE(log.Contains("[LevelHardData] Lv_042: the level record is not valid JSON", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("[LevelHardData] Lv_042: the level record is not an object", engine::LogLevel::Error));
}

TEST(LevelHardDataPreload, ARecordCutMidTokenIsWholeAgain) {
  LevelHardData a;
  std::string record = R"({"cdw":"Coin","dat":[)";
  // The opening has 21 characters, the 40 objects have 35 each with 39 commas between them, and
  // the end adds 2. That makes 1462 characters in five pieces, and the first cut falls inside the
  // quoted key y.
  for (int i = 0; i < 40; ++i) record += (i ? "," : "") + std::string(R"({"obn":"PullBar","x":1.25,"y":-3.5})");
  record += "]}";
  a.InputData(record);
  ASSERT_GT(a.data.size(), 2u);
  // Preload has to join the pieces before parsing, since no single piece is valid JSON.
  a.Preload();
  EXPECT_EQ(a.GetCondition(), Condition::Coin);
}

}  // namespace registry_test
