// Level records no level tool would write: huge, tiny or broken numbers, too many objects, deep chains.
// Building any of them and playing 120 frames must come back, with the refusals logged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/app/RecordPlay.h"
#include "game/data/LevelHardData.h"
#include "game/level/LevelRecordGuard.h"

namespace {

using Json = nlohmann::ordered_json;

// Feeds damaged level records to a RecordPlayer and checks that the level still builds, runs its
// full frame count and leaves the expected lines in the log. A record is parsed to JSON, changed
// in memory and dumped back to text for Play. The table tests patch a shipped record by hand, and
// the seeded test swaps random values across the shipped levels. The guard tests call
// LevelRecordGuard::Clean directly for exact results, then play the shipped records unchanged to
// show that nothing in them is refused.
struct HostileCase {
  const char* name;
  const char* level;  // the shipped level it starts from
  std::function<void(Json&)> mutate;
  const char* logged;  // a refusal the build must log; null when the record is merely odd
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The first object of that kind; a name ending in '*' matches its variants too ("TowerFrame*").
Json& First(Json& record, const std::string& obn) {
  // A starts-with test: "TowerFrame*" is cut to "TowerFrame", and rfind from position 0 can match
  // only at the start of the name.
  const bool prefix = !obn.empty() && obn.back() == '*';
  const std::string want = prefix ? obn.substr(0, obn.size() - 1) : obn;
  for (Json& o : record["dat"]) {
    const std::string name = o.value("obn", "");
    if (prefix ? name.rfind(want, 0) == 0 : name == want) return o;
  }
  // A miss hands back a scratch object, shared by all callers and emptied on each miss, so a
  // mutation of it never reaches the record.
  static Json none;
  none = Json::object();
  return none;
}

Json Vec(const std::string& x, const std::string& y, const std::string& z = "0") {
  return Json{{"x", x}, {"y", y}, {"z", z}};
}

void Repeat(Json& record, const std::string& obn, int copies) {
  // Copied by value, because push_back may move the list's storage and leave a reference dangling.
  // The copies come on top of the original, so 300 more heroes mean at least 301.
  Json one = First(record, obn);
  for (int i = 0; i < copies; ++i) record["dat"].push_back(one);
}

// A rope-hung chest holding a rope-hung chest ... `depth` times.
Json ChestRopeChain(Json rope, int depth) {
  // Built from the inside out: each round puts what exists so far into the "mob" of a fresh copy,
  // so depth 2 gives three ropes, one inside the other, and 50 gives 51.
  Json inner = rope;
  for (int i = 0; i < depth; ++i) {
    Json outer = rope;
    outer["mob"] = inner;
    inner = outer;
  }
  return inner;
}

const HostileCase kCases[] = {
    {"HeroFarAway", "Lv_007", [](Json& r) { First(r, "Hero")["pos"] = Vec("1e30", "0"); }, "pos"},
    {"HeroAtNaN", "Lv_007", [](Json& r) { First(r, "Hero")["pos"] = Vec("nan", "inf"); }, nullptr},
    {"WallScaledNegativeHuge", "Lv_007", [](Json& r) { First(r, "Wall")["scl"] = Vec("-1e30", "-1e30", "1"); }, "scl"},
    {"WallScaledZero", "Lv_007", [](Json& r) { First(r, "Wall")["scl"] = Vec("0", "0", "0"); }, "scl"},
    {"WallBoxOfNoArea", "Lv_007",
     [](Json& r) { First(r, "Wall")["bcd"]["siz"] = Json{{"x", "1e-30"}, {"y", "5"}}; }, "siz"},
    {"WallBoxHuge", "Lv_007", [](Json& r) { First(r, "Wall")["bcd"]["siz"] = Json{{"x", "1e9"}, {"y", "1e9"}}; }, "siz"},
    {"WallSpriteHuge", "Lv_007",
     [](Json& r) { First(r, "Wall")["spt"]["siz"] = Json{{"x", "100000"}, {"y", "100000"}}; }, "siz"},
    {"WallRotatedHuge", "Lv_007", [](Json& r) { First(r, "Wall")["rot"] = Vec("0", "0", "1e38"); }, nullptr},
    {"ChestRopeScaled1000", "Lv_007", [](Json& r) { First(r, "ChestRope")["scl"] = Vec("1000", "1000", "1"); }, "scl"},
    {"ChestRopeChain50Deep", "Lv_007",
     [](Json& r) {
       Json& rope = First(r, "ChestRope");
       // The chain is a separate value, so writing it back through the reference replaces the rope
       // in place without reading what it overwrites. Only the outermost rope gets the scale of
       // 1000.
       Json chain = ChestRopeChain(rope, 50);
       chain["scl"] = Vec("1000", "1000", "1");
       rope = chain;
     },
     "nested"},
    {"ChestRopeManyRopes", "Lv_007",
     [](Json& r) {
       Json& rope = First(r, "ChestRope");
       Json one = rope["rps"][0];
       for (int i = 0; i < 5000; ++i) rope["rps"].push_back(one);
     },
     nullptr},
    {"FiveThousandPins", "Lv_007", [](Json& r) { Repeat(r, "PullBar", 5000); }, "objects"},
    {"FiftyTowerFrames", "Lv_007", [](Json& r) { Repeat(r, "TowerFrame*", 50); }, "objects \"TowerFrame"},
    {"ThreeHundredHeroes", "Lv_007", [](Json& r) { Repeat(r, "Hero", 300); }, "objects"},
    {"FortyGoblins", "Lv_007", [](Json& r) { Repeat(r, "Golbin", 40); }, "characters"},
    {"TowerFrameScaled1000", "Lv_007", [](Json& r) { First(r, "TowerFrame*")["scl"] = Vec("1000", "1000", "1"); }, "scl"},
    {"PinSizedHuge", "Lv_007", [](Json& r) { First(r, "PullBar")["siz"] = Json{{"x", "1e7"}, {"y", "1e7"}}; }, "siz"},
    {"SliderWithManyBars", "Lv_008",
     [](Json& r) {
       Json& s = First(r, "SliderBar");
       // Both lists get one entry per round, so they grow in step by 5000.
       for (int i = 0; i < 5000; ++i) {
         s["aes"].push_back("0");
         s["ses"].push_back(Json{{"x", "1"}, {"y", "0.4"}});
       }
     },
     nullptr},
    {"SliderSubBarHuge", "Lv_008",
     [](Json& r) { First(r, "SliderBar")["ses"][0] = Json{{"x", "1e20"}, {"y", "1e20"}}; }, "ses[].x"},
    {"CoinPileFarAway", "Lv_010", [](Json& r) { First(r, "CoinPile")["pos"] = Vec("-3e38", "3e38"); }, "pos"},
    {"TutorialTextHuge", "Lv_007",
     [](Json& r) {
       r["dat"].push_back(Json{{"obn", "TutorialText"},
                               {"pos", Vec("0", "0")},
                               {"fts", "1000000"},
                               {"crz", "1e9"},
                               {"txt", std::string(100000, 'W')}});
     },
     "fts"},
    {"NumbersOfEveryKind", "Lv_013",
     [](Json& r) {
       // Only text directly on an object is replaced; values nested in objects such as "pos" stay.
       // Sparing "obn" keeps the objects findable by name, so the numbers are met while building
       // them.
       for (Json& o : r["dat"])
         for (auto& [k, v] : o.items())
           if (v.is_string() && k != "obn") v = "-1e300";
     },
     nullptr},
};

class HostileRecord : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRecord, BuildsAndPlaysWithoutCrashingAndLogsWhatItRefused) {
  const HostileCase& c = GetParam();
  game::RecordPlayer player;
  ASSERT_TRUE(player.ok()) << player.error();
  auto asset = game::LevelHardData::Load(std::string("LevelsHardData/") + c.level);
  ASSERT_TRUE(asset);
  Json record = Json::parse(asset->OutputData());
  c.mutate(record);
  // Started after the player is up and the record is changed, so lines from those steps can't
  // satisfy or spoil the log checks below.
  engine::LogCapture log;
  game::RecordPlayResult r = player.Play(record.dump(), 120);
  EXPECT_TRUE(r.built);
  EXPECT_EQ(r.frames, 120);
  // A row with a text needs a refusal that contains it. A row without one may be corrected or not,
  // but must not draw a "[Physics]" line.
  if (c.logged) EXPECT_TRUE(log.Contains("[LevelRecord]") && log.Contains(c.logged)) << "nothing refused";
  else EXPECT_FALSE(log.Contains("[Physics]")) << "an odd record still reached the physics engine unchecked";
  // The same player still builds the shipped level afterwards.
  game::RecordPlayResult again = player.Play(asset->OutputData(), 10);
  EXPECT_TRUE(again.built);
  EXPECT_GT(again.objects, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, HostileRecord, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeded mutations of every shipped level: each swaps some values of the record for hostile ones (or
// copies an object many times). None may crash or hang; the same player plays them all in turn.
TEST(HostileRecordMutations, SeededMutationsOfTheShippedLevelsAllPlay) {
  game::RecordPlayer player;
  ASSERT_TRUE(player.ok()) << player.error();
  const char* hostile[] = {"1e30", "-1e30", "0", "1e-30", "nan", "-inf", "x", "1e6", "-7", "3.4e38", "99999999999"};
  uint32_t seed = 20270102;
  // The fixed seed gives the same draws on each run, so a failing path and round can be repeated.
  // uint32_t wraps on overflow by definition, the low bits are dropped as the least random of such
  // a generator, and n must be above zero.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  // Every scalar of a record, to pick from.
  std::function<void(Json&, std::vector<Json*>&)> scalars = [&](Json& j, std::vector<Json*>& out) {
    // Walks down through objects and lists and collects plain values. For a list, items() gives
    // the index as key, so the "obn" test filters only object members, and names survive.
    if (j.is_object() || j.is_array()) {
      for (auto& [k, v] : j.items())
        if (k != "obn") scalars(v, out);
    } else {
      out.push_back(&j);
    }
  };
  int played = 0;
  for (int n = 1; n <= 20; ++n) {
    char path[48];
    std::snprintf(path, sizeof path, "LevelsHardData/Lv_%03d", n);
    auto asset = game::LevelHardData::Load(path);
    if (!asset) break;
    for (int round = 0; round < 2; ++round) {
      Json record = Json::parse(asset->OutputData());
      std::vector<Json*> leaves;
      scalars(record["dat"], leaves);
      if (next(4) == 0) {
        // Taken before any value is swapped, so the copies carry shipped values. Growing "dat"
        // moves its entries, but an object's members live in their own allocation, so pointers to
        // them in leaves stay good.
        Json copy = record["dat"][next(uint32_t(record["dat"].size()))];
        for (int i = 0; i < 150; ++i) record["dat"].push_back(copy);
      }
      // One to six swaps, the count drawn once at the start. The same leaf may be hit twice, in
      // which case the later value stays.
      for (int i = 0, changes = 1 + int(next(6)); i < changes && !leaves.empty(); ++i)
        *leaves[next(uint32_t(leaves.size()))] = hostile[next(uint32_t(std::size(hostile)))];
      SCOPED_TRACE(std::string(path) + " round " + std::to_string(round));
      game::RecordPlayResult r = player.Play(record.dump(), 120);
      EXPECT_TRUE(r.built);
      EXPECT_EQ(r.frames, 120);
      ++played;
    }
  }
  // Without this the test would pass when no level loads at all.
  EXPECT_GT(played, 0);
}

// The rules one object record goes through, value by value.
TEST(LevelRecordGuard, EachKindOfValueGoesIntoItsOwnRange) {
  struct Case {
    const char* in;
    const char* out;
    size_t changes;
  };
  // In the second row x and y are pulled back to 100 and -100 while "nan" stays as it is, which
  // makes two changes. In the rotation row 7200 is twenty full turns and comes out as 0.
  const Case cases[] = {
      // In range: untouched, as text or as number.
      {R"({"obn":"Wall","pos":{"x":"-2.5","y":3},"scl":{"x":"-1","y":"1","z":"1"},"lyb":"2147483647"})",
       R"({"obn":"Wall","pos":{"x":"-2.5","y":3},"scl":{"x":"-1","y":"1","z":"1"},"lyb":"2147483647"})", 0},
      {R"({"pos":{"x":"1e30","y":"-1e30","z":"nan"}})", R"({"pos":{"x":"100","y":"-100","z":"nan"}})", 2},
      // Scales and sizes keep their sign; zero or unreadable becomes the smallest.
      {R"({"scl":{"x":"-1e30","y":"0","z":"abc"}})", R"({"scl":{"x":"-10","y":"0.01","z":"0.01"}})", 3},
      {R"({"bcd":{"ofs":{"x":"500","y":"0"},"siz":{"x":"1e-30","y":"1e9"}}})",
       R"({"bcd":{"ofs":{"x":"100","y":"0"},"siz":{"x":"0.01","y":"100"}}})", 3},
      {R"({"ses":[{"x":"1e20","y":"0.4"}],"aes":["1e30"]})", R"({"ses":[{"x":"100","y":"0.4"}],"aes":["16"]})", 2},  // 1e30 mod 360
      {R"({"rot":{"z":"7200"},"spm":"1e300"})", R"({"rot":{"z":"0"},"spm":"1e+06"})", 2},
      // A hung object's own hung object is dropped, whatever it holds.
      {R"({"mob":{"obn":"Chest","mob":{"obn":"Chest"}}})", R"({"mob":{"obn":"Chest"}})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    game::JsonRecord record = game::JsonRecord::parse(c.in);
    const std::vector<std::string> changes = game::LevelRecordGuard::Clean(record);
    EXPECT_EQ(record, game::JsonRecord::parse(c.out));
    EXPECT_EQ(changes.size(), c.changes) << game::LevelRecordGuard::Summary(changes);
  }
  game::JsonRecord ropes = game::JsonRecord::parse(R"({"rps":[]})");
  for (int i = 0; i < 100; ++i) ropes["rps"].push_back(game::JsonRecord::object());
  // Shortening a list counts as one change, not one per dropped entry.
  EXPECT_EQ(game::LevelRecordGuard::Clean(ropes).size(), 1u);
  EXPECT_EQ(ropes["rps"].size(), game::LevelRecordGuard::kMaxListEntries);
}

TEST(LevelRecordGuard, ShippedLevelsNeedNoCorrection) {
  game::RecordPlayer player;
  ASSERT_TRUE(player.ok()) << player.error();
  for (int n = 1;; ++n) {
    char path[48];
    std::snprintf(path, sizeof path, "LevelsHardData/Lv_%03d", n);
    auto asset = game::LevelHardData::Load(path);
    if (!asset) break;
    SCOPED_TRACE(path);
    engine::LogCapture log;
    game::RecordPlayResult r = player.Play(asset->OutputData(), 2);
    EXPECT_TRUE(r.built);
    // The other side of the refusal tests: a limit set too tight for a shipped level shows up
    // here, under that level's path.
    EXPECT_FALSE(log.Contains("[LevelRecord]"));
    EXPECT_FALSE(log.Contains("[Physics]"));
  }
}

}  // namespace
