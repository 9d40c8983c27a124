// Writing a built level back: every shipped level survives load -> write -> load exactly, pieces are cut
// between code points, non-finite transforms are caught, and a save replaces the file whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/data/LevelHardData.h"
#include "game/editor/LevelWriter.h"
#include "game/level/LevelData.h"
#include "support/LevelHarness.h"

namespace {

using game::JsonRecord;
using game::LevelWriter;
namespace fs = std::filesystem;

// Builds levels from records, writes them back with LevelWriter and compares the results as JSON
// or as text. For shipped levels the path is asset, built level, written record, asset text,
// parsed asset and a second built level; the first comparison tolerates extra keys and the later
// ones are exact to the character. Smaller tests cover entries that did not build, non-finite
// transforms, text cutting, lost keys and saving to disk.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(engine::Assets::Root()) / "LevelsHardData")) {
    const std::string n = e.path().stem().string();
    if (n.rfind("Lv_", 0) == 0 && e.path().extension() == ".json") out.push_back(n);
  }
  // Directory iteration has no defined order; sorting makes the run repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Every value of `a` is in `b` and reads alike there, numbers compared by the float they read as (a record
// may write "1.50" for "1.5"). `b` may hold more: kinds write keys that sparse authored records leave out.
bool Covers(const JsonRecord& a, const JsonRecord& b, std::string& where, const std::string& at = "") {
  auto number = [](const JsonRecord& v, float& out) {
    // The comma expression stores the value and then returns true.
    if (v.is_number()) return out = v.get<float>(), true;
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole string must be consumed, so "1.5x" is no number. The empty string needs its own
    // test, because there the end pointer also rests on a terminator.
    return !s.empty() && end && !*end;
  };
  float x, y;
  // Two numbers that differ match no later branch and drop to the mismatch report at the bottom.
  if (number(a, x) && number(b, y)) {
    if (x == y) return true;
  } else if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Covers(it.value(), b.at(it.key()), where, at + "." + it.key())) return false;
    return true;
  } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
    // Unlike objects, arrays must have equal length, so an extra entry in `b` is a mismatch.
    for (size_t i = 0; i < a.size(); ++i)
      if (!Covers(a[i], b[i], where, at + "[" + std::to_string(i) + "]")) return false;
    return true;
  } else if (a == b) {
    return true;
  }
  // Keeps the first mismatch. The path grows with the recursion, for example ".dat[0].pos.x".
  if (where.empty()) where = at + ": " + a.dump() + " vs " + b.dump();
  return false;
}

// Takes the record by value, so the caller's copy keeps its "dat". What remains are the level-wide
// keys, handed to LevelWriter::Record as the base for the objects it writes.
JsonRecord Envelope(JsonRecord record) {
  record.erase("dat");
  return record;
}

class LevelWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
  pttest::LevelHarness h;
};

TEST_F(LevelWriterTest, EveryShippedLevelWritesBackItsOwnRecordAndReadsBackExactly) {
  const auto levels = ShippedLevels();
  // With an empty list the loop below would pass without testing anything.
  ASSERT_FALSE(levels.empty());
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    auto asset = game::LevelHardData::Load("LevelsHardData/" + name);
    ASSERT_TRUE(asset);
    asset->Preload();
    const JsonRecord original = JsonRecord::parse(asset->OutputData());

    game::LevelData* first = h.BuildAtOrigin(asset->OutputData(), name);
    const JsonRecord written = LevelWriter::Record(*first, Envelope(original));
    std::string where;
    EXPECT_TRUE(Covers(original, written, where)) << where;

    // Through the asset format and back: the same record, to the character.
    game::LevelHardData reread;
    ASSERT_TRUE(game::LevelHardData::Parse(JsonRecord::parse(LevelWriter::AssetText(written, asset->find)), reread));
    // Stricter than Covers: key order and number spelling must match too.
    EXPECT_EQ(reread.OutputData(), written.dump());
    reread.Preload();
    game::LevelData* second = h.BuildAtOrigin(reread.OutputData(), name);
    EXPECT_EQ(LevelWriter::Record(*second, Envelope(original)).dump(), written.dump());
    // Both levels stand at the origin until here; removing them keeps them from piling up under
    // the next one.
    engine::DestroyImmediate(first->gameObject());
    engine::DestroyImmediate(second->gameObject());
  }
}

TEST_F(LevelWriterTest, RecordKeepsEntriesThatDidNotBuildInTheirPlaceAndWritesFromTheOrigin) {
  const std::string record =
      R"({"cdw":"Coin","ntg":"0","arq":"1","dt":"-1","dat":[{"obn":"Wall","pos":{"x":"1","y":"2","z":"0"}},)"
      R"({"obn":"Wall","pos":{"x":"-1","y":"0.5","z":"0"}}]})";
  game::LevelData* level = h.BuildAtOrigin(record);
  // If world positions were written, the two y values would come out as 1.58 and 0.08 instead of 2
  // and 0.5.
  level->transform().SetPosition({0, -0.42f, 0});  // as the manager places it
  const JsonRecord nowhere = {{"obn", "NoSuchThing"}};
  // Index 0 puts the unbuilt entry ahead of both walls. Index 5 lies past the end, since only
  // three entries exist by then, so that entry lands last at index 3.
  const JsonRecord out = LevelWriter::Record(*level, JsonRecord::object(), {{0, nowhere}, {5, nowhere}});
  ASSERT_EQ(out["dat"].size(), 4u);
  EXPECT_EQ(out["dat"][0], nowhere);
  EXPECT_EQ(out["dat"][1]["pos"]["y"], "2");
  EXPECT_EQ(out["dat"][2]["pos"]["y"], "0.5");
  EXPECT_EQ(out["dat"][3], nowhere);
  // The envelope passed in was empty, so "cdw" and "dt" must come from the level itself.
  EXPECT_EQ(out["cdw"], "Coin");
  EXPECT_EQ(out["dt"], "-1");
  EXPECT_FLOAT_EQ(level->transform().position().y, -0.42f) << "the root goes back where it was";
}

TEST_F(LevelWriterTest, NonFiniteTransformsAreNamed) {
  game::LevelData* level = h.BuildAtOrigin(
      R"({"cdw":"Princess","dat":[{"obn":"Wall"},{"obn":"Wall"}]})");
  auto objects = LevelWriter::PlacedObjects(*level);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_TRUE(LevelWriter::NonFinite(*level).empty());
  // Only the second wall is spoiled, so the single message has to carry the index dat[1].
  objects[1]->transform().SetLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
  const auto bad = LevelWriter::NonFinite(*level);
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_NE(bad[0].find("dat[1]"), std::string::npos);
}

// The limit counts code points, not bytes: with a limit of 3, "ab" plus the two-byte letter is one
// piece of four bytes. The literal holding the stray byte is split in two because the hex escape
// would otherwise swallow "bc" as further digits.
TEST(LevelWriterPieces, CutBetweenCodePoints) {
  const std::string e = "\xC3\xA9";          // é, two bytes
  const std::string g = "\xF0\x9F\x90\x89";  // a four-byte sequence
  struct Case {
    std::string text;
    size_t per;
    std::vector<std::string> want;
  } cases[] = {
      {"", 3, {}},
      {"abcdef", 3, {"abc", "def"}},
      {"abcdefg", 3, {"abc", "def", "g"}},
      {"ab" + e + "cd", 3, {"ab" + e, "cd"}},
      {g + g + g, 2, {g + g, g}},
      {"a\xFF" "bc", 2, {"a\xFF", "bc"}},  // a stray byte counts as one
      {"a\xC3", 1, {"a", "\xC3"}},         // a cut-off sequence at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LevelWriter::CutPieces(c.text, c.per), c.want);
  }
  // No limit is given, so this pins the default of 300: 301 characters give pieces of 300 and 1.
  const auto pieces = LevelWriter::CutPieces(std::string(301, 'x'));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 300u);
}

TEST(LevelWriterLostKeys, NamesWhatTheWrittenRecordLacks) {
  const JsonRecord original = JsonRecord::parse(
      R"({"cdw":"Enemy","dat":[{"obn":"A","spd":"2","pos":{"x":"1","w":"3"}},{"obn":"B"}],"lvn":"4"})");
  const JsonRecord written = JsonRecord::parse(R"({"cdw":"Enemy","dat":[{"obn":"A","pos":{"x":"1"}},{"obn":"B"}]})");
  // Paths follow the order of the original record: "spd" comes before "pos.w", which sorting by
  // name would reverse. Where the parent survives, as "pos" does, only the missing child is named.
  EXPECT_EQ(LevelWriter::LostKeys(original, written),
            (std::vector<std::string>{"dat[0].spd", "dat[0].pos.w", "lvn"}));
}

TEST(LevelWriterSave, ReplacesTheFileWholeOrLeavesItAlone) {
  // The process id keeps parallel runs apart, and remove_all clears leftovers under a reused id.
  const fs::path dir = fs::temp_directory_path() / ("pt_writer_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The folder "sub" does not exist yet, so the first save has to create it.
  const fs::path file = dir / "sub" / "Lv_001.json";
  std::string error;
  ASSERT_TRUE(LevelWriter::SaveFile(file.string(), "first", error)) << error;
  // The second save meets an existing file, which covers replacement as well as creation.
  ASSERT_TRUE(LevelWriter::SaveFile(file.string(), "second", error)) << error;
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(read(file), "second");
  // A target that cannot be replaced (a folder stands there): refused, nothing left behind.
  const fs::path blocked = dir / "blocked";
  // The folder is given content so that the check on "inside" can show the refused save left it
  // intact.
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(LevelWriter::SaveFile(blocked.string(), "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  size_t files = 0;
  // Looks only at the top of `dir`, where a temporary file beside "blocked" would lie; Lv_001.json
  // is in "sub" and is not counted.
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 0u) << "no temporary file is left";
  fs::remove_all(dir);
}

}  // namespace
