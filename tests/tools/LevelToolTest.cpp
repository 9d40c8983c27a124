// The level tool: cutting records into pieces, unpack/pack round trips, and the lint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "tools/leveltool/LevelTool.h"

namespace {

using tools::LevelTool;

// Checks the shape of the sequences: a lead byte, then as many continuation bytes as it announces.
// Empty text passes.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE5 >> 4 is 14,
    // so 3; 0xF0 >> 3 is 30, so 4. A continuation byte such as 0xA9 fits none and gives 0, which
    // rejects a piece that begins inside a sequence.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // Rejects a sequence cut off by the end of the text, and keeps the reads of s[i + k] below
    // within the string.
    if (!n || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Counts the bytes that are not continuation bytes, which is one per sequence in valid UTF-8. The
// eight bytes of "ab\xC3\xA9\xF0\x9F\x97\x9D" count as 4.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char b : s) n += (b & 0xC0) != 0x80;
  return n;
}

struct CutCase {
  const char* name;
  std::string text;
  size_t pieces;
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Needs no members of its own; it ties the CutCase parameter to the test below.
class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, PiecesHoldThreeHundredCodePointsAndNeverSplitASequence) {
  const CutCase& c = GetParam();
  auto pieces = LevelTool::CutPieces(c.text);
  // An assertion rather than an expectation: with a wrong number of pieces, the checks on full and
  // last pieces would only repeat the failure.
  ASSERT_EQ(pieces.size(), c.pieces);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(ValidUtf8(pieces[i])) << "piece " << i;
    // Every piece but the last must be full, so a cut made early to spare a sequence is an error
    // too.
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(CodePoints(pieces[i]), 300u) << "piece " << i;
    } else {
      // The last piece may be short but not empty: 300 letters make one piece, not a full one
      // followed by an empty one.
      EXPECT_GE(CodePoints(pieces[i]), 1u);
      EXPECT_LE(CodePoints(pieces[i]), 300u);
    }
    joined += pieces[i];
  }
  // Together with the checks above, this shows that no byte is lost, repeated or moved. Empty text
  // gives no pieces and joins to empty text again.
  EXPECT_EQ(joined, c.text);
}

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Lengths count code points, not bytes. AllThreeByte has 650 of them, cut as 300, 300 and 50.
// Mixed repeats 4 code points 200 times, so 800 are cut as 300, 300 and 200. In the two edge cases
// the multi-byte character is number 300 and ends the first piece, leaving the rest to a second.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cut,
    ::testing::Values(CutCase{"Empty", "", 0}, CutCase{"Short", "{}", 1}, CutCase{"Exactly300", std::string(300, 'a'), 1},
                      CutCase{"Just301", std::string(301, 'a'), 2},
                      // A two-byte letter on the boundary stays whole in the first piece.
                      CutCase{"TwoByteAtTheEdge", std::string(299, 'a') + "\xC3\xA9" + "z", 2},
                      CutCase{"FourByteAtTheEdge", std::string(299, 'a') + "\xF0\x9F\x8F\xB0" + "zz", 2},
                      CutCase{"AllThreeByte", Repeat("\xE5\xA1\x94", 650), 3},
                      CutCase{"Mixed", Repeat("ab\xC3\xA9\xF0\x9F\x97\x9D", 200), 3}),
    [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

// Runs a test with the asset root set to the fixtures folder, where the Lint... object names used
// in the records belong.
class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so it is remembered before the change and put back
    // in TearDown; otherwise later tests would read from the fixtures.
    saved = engine::Assets::Root();
    engine::Assets::SetRoot((std::filesystem::path(PT_TESTS_DIR "/tools") / "fixtures" / "assets").string());
  }
  void TearDown() override { engine::Assets::SetRoot(saved); }
  std::string saved;
};

TEST_F(Tool, PackThenUnpackGivesTheRecordBackInItsKeyOrder) {
  // ordered_json keeps keys as they were inserted. The default json type sorts them, which would
  // put "arq" before "cdw" and hide a change of order.
  nlohmann::ordered_json rec = {{"cdw", "Princess"}, {"ntg", "0"}, {"arq", "1"}, {"dt", "1"}, {"dat", nlohmann::ordered_json::array()}};
  // Each entry takes about 80 characters even without indentation, so twelve of them pass 600 code
  // points and need more than two pieces. The accented letter and the emoji put multi-byte
  // sequences throughout the text.
  for (int i = 0; i < 12; ++i)
    rec["dat"].push_back({{"obn", "LintWall"},
                          {"pos", {{"x", std::to_string(i * 0.5)}, {"y", "-3.5"}, {"z", "0"}}},
                          {"txt", "Tour \xC3\xA9tage \xF0\x9F\x8F\xB0"}});
  std::string asset, error;
  ASSERT_TRUE(LevelTool::Pack(rec.dump(2), "obn", asset, error)) << error;
  auto doc = nlohmann::ordered_json::parse(asset);
  ASSERT_TRUE(doc["data"].is_array());
  EXPECT_GT(doc["data"].size(), 2u);
  EXPECT_EQ(doc["find"], "obn");
  // Each piece is a JSON string of its own, so a sequence split between two pieces would leave
  // both invalid even if the joined text were right.
  for (const auto& piece : doc["data"]) EXPECT_TRUE(ValidUtf8(piece.get<std::string>()));

  std::string back;
  ASSERT_TRUE(LevelTool::Unpack(asset, back, error)) << error;
  auto again = nlohmann::ordered_json::parse(back);
  EXPECT_EQ(again, rec);
  // Looks at the first key directly, so the order is checked on the text that came back and not
  // only through the comparison of values.
  EXPECT_EQ(again.begin().key(), "cdw");
  EXPECT_NE(back.find("\n  \"ntg\""), std::string::npos) << "unpack writes an indented record";
}

TEST_F(Tool, PackAndUnpackRefuseWhatTheyCannotUse) {
  std::string out, error;
  EXPECT_FALSE(LevelTool::Pack("{\"cdw\":", "", out, error));
  EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
  // Valid JSON, but a list: a record has to be an object.
  EXPECT_FALSE(LevelTool::Pack("[1,2]", "", out, error));
  // A bare record has "dat" but no "data" list of pieces, so it is not taken for an asset.
  EXPECT_FALSE(LevelTool::Unpack("{\"dat\":[]}", out, error));
  EXPECT_NE(error.find("not a level asset"), std::string::npos) << error;
  // The asset itself parses here; what fails is the text joined from its pieces, {"cdw, and the
  // message has to point at the record inside.
  EXPECT_FALSE(LevelTool::Unpack("{\"data\":[\"{\\\"cdw\", \"\"]}", out, error));
  EXPECT_NE(error.find("record inside"), std::string::npos) << error;
  EXPECT_FALSE(LevelTool::Unpack("{\"data\":[3]}", out, error));
}

// One record and the message it must produce. where has to match the reported place exactly, while
// message only has to occur in the text.
struct LintCase {
  const char* name;
  std::string text;
  const char* where;    // "" when the lint must be clean
  const char* message;  // part of the message
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const LintCase& c, std::ostream* os) { *os << c.name; }

// Takes the fixture root from Tool and adds the parameter through WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class Lint : public Tool, public ::testing::WithParamInterface<LintCase> {};

TEST_P(Lint, FlagsWhatTheGameWouldReadWrongly) {
  const LintCase& c = GetParam();
  auto messages = LevelTool::Lint(c.text);
  // All messages are gathered first, so a failure shows what the lint said instead of the wanted
  // message.
  std::string all;
  for (const auto& m : messages) all += LevelTool::Format("f", m) + "\n";
  // A clean case only asks for no errors; warnings may still be there.
  if (!*c.where) {
    EXPECT_EQ(LevelTool::ErrorCount(messages), 0u) << all;
    return;
  }
  // One matching error is enough. Other messages may stand beside it, as many of these short
  // records leave out "cdw", which brings a warning of its own.
  bool found = false;
  for (const auto& m : messages)
    found |= m.error && m.where == c.where && m.text.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << "wanted " << c.where << ": " << c.message << "\ngot:\n" << all;
}

// Numbers may be quoted or bare, and a coordinate may be left out: the second entry's pos has
// plain numbers and no z, and must pass like the first one's.
const char* kClean =
    R"({"lvn":"1","cdw":"Chest","ntg":"0","arq":"1","dt":"1","dat":[
        {"obn":"LintWall","pos":{"x":"0","y":"-3.5","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},
         "arq":"0","spt":{"siz":{"x":"6","y":"0.5"},"lio":"Default","iil":"2"},"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"6","y":"0.5"},"eab":"1"}},
        {"obn":"LintPin","pos":{"x":1,"y":0.5},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},"siz":{"x":"2","y":"0.15"},"itk":"0"}]})";

// A place reads as the index in "dat", the obn in brackets, then the keys down to the value:
// dat[0] (LintWall).pos.x. Positions in messages are sums: the trap at x -2.4 watching towards -1
// starts its lane at -3.40, and the portal at 2 with an end offset of 1.5 puts that end at 3.50. A
// world y of 4.2 less the root's -0.42 gives 4.62. 1e999 is too large for a double, so it counts
// as a value that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Records, Lint,
    ::testing::Values(
        LintCase{"Clean", kClean, "", ""},
        LintCase{"CleanAsAsset", R"({"data":["{\"cdw\":\"Princess\",", "\"dat\":[]}"],"find":""})", "", ""},
        LintCase{"UnknownEnvelopeKey", R"({"cdw":"Princess","speed":"3","dat":[]})", "speed", "unknown key"},
        LintCase{"UnknownCondition", R"({"cdw":"Dragon","dat":[]})", "cdw", "none of"},
        LintCase{"EnvelopeValueDoesNotParse", R"({"cdw":"Enemy","ntg":"three","dat":[]})", "ntg", "does not parse"},
        LintCase{"DatNotAList", R"({"cdw":"Enemy","dat":{}})", "dat", "not a list"},
        LintCase{"EntryNotAnObject", R"({"dat":[7]})", "dat[0]", "not an object"},
        LintCase{"NoObjectName", R"({"dat":[{"pos":{"x":"1"}}]})", "dat[0]", "no \"obn\""},
        LintCase{"UnknownObn", R"({"dat":[{"obn":"Catapult"}]})", "dat[0] (Catapult)", "unknown obn \"Catapult\""},
        LintCase{"UnknownObjectKey", R"({"dat":[{"obn":"LintWall","colour":"red"}]})", "dat[0] (LintWall).colour", "unknown key"},
        LintCase{"UnknownSubRecordKey", R"({"dat":[{"obn":"LintWall","pos":{"x":"1","w":"2"}}]})", "dat[0] (LintWall).pos.w", "unknown key"},
        LintCase{"NanScalar", R"({"dat":[{"obn":"LintWall","pos":{"x":"nan"}}]})", "dat[0] (LintWall).pos.x", "does not parse"},
        LintCase{"InfiniteScalar", R"({"dat":[{"obn":"LintWall","pos":{"y":"1e999"}}]})", "dat[0] (LintWall).pos.y", "does not parse"},
        LintCase{"TrailingJunk", R"({"dat":[{"obn":"LintWall","scl":{"x":"1.5cm"}}]})", "dat[0] (LintWall).scl.x", "does not parse"},
        LintCase{"FlagAsBoolean", R"({"dat":[{"obn":"LintPin","itk":true}]})", "dat[0] (LintPin).itk", "does not parse"},
        LintCase{"TextKeyWithANumber", R"({"dat":[{"obn":"LintWall","txt":5}]})", "dat[0] (LintWall).txt", "expected text"},
        LintCase{"InsideLists", R"({"dat":[{"obn":"LintWall","ses":[{"x":"1","y":"?"}]}]})", "dat[0] (LintWall).ses[0].y", "does not parse"},
        LintCase{"HungObjectIsLintedToo", R"({"dat":[{"obn":"LintWall","mob":{"obn":"Nothing","pos":{"x":"?"}}}]})", "dat[0] (LintWall).mob (Nothing).pos.x", "does not parse"},
        LintCase{"HungObjectNeedsNoTemplate", R"({"cdw":"Chest","dat":[{"obn":"LintWall","mob":{"obn":"Nothing"}}]})", "", ""},
        LintCase{"NegativePinScale", R"({"dat":[{"obn":"LintPin","scl":{"x":"-1","y":"1","z":"1"}}]})", "dat[0] (LintPin).scl.x", "negative pin scale"},
        // Only x mirrors the path test; a flipped y leaves it whole.
        LintCase{"NegativePinScaleYIsFine", R"({"cdw":"Chest","dat":[{"obn":"LintPin","scl":{"x":"1","y":-2}}]})", "", ""},
        LintCase{"NegativePinScaleAsNumber", R"({"dat":[{"obn":"LintPin","scl":{"x":-0.5}}]})", "dat[0] (LintPin).scl.x", "negative pin scale x -0.5"},
        LintCase{"PinInsideAnotherTemplate", R"({"dat":[{"obn":"LintPinHolder","scl":{"x":"-1"}}]})", "dat[0] (LintPinHolder).scl.x", "negative pin scale"},
        LintCase{"NegativeScaleOfAPinVariant", R"({"dat":[{"obn":"LintPinVariant","scl":{"x":"-1"}}]})", "dat[0] (LintPinVariant).scl.x", "negative pin scale"},
        LintCase{"NegativeScaleOfAWallIsFine", R"({"cdw":"Princess","dat":[{"obn":"LintWall","scl":{"x":"-1","y":"1"}}]})", "", ""},
        // A liquid's numbers the game would quietly make safe, so the level pours what nobody meant.
        LintCase{"LiquidWithinItsRanges", R"({"cdw":"Chest","dat":[{"obn":"LintLiquid","siz":"0.08","npc":"40","spm":"0"}]})", "", ""},
        LintCase{"LiquidCountFractional", R"({"dat":[{"obn":"LintLiquid","npc":"40.5"}]})", "dat[0] (LintLiquid).npc", "not a whole number"},
        LintCase{"LiquidCountNegative", R"({"dat":[{"obn":"LintLiquid","npc":-3}]})", "dat[0] (LintLiquid).npc", "not a whole number"},
        LintCase{"LiquidCountPastTheCap", R"({"dat":[{"obn":"LintLiquid","npc":"5000"}]})", "dat[0] (LintLiquid).npc", "from 0 to 1000"},
        LintCase{"LiquidRadiusAsASizeRecord", R"({"dat":[{"obn":"LintLiquid","siz":{"x":"1","y":"1"}}]})", "dat[0] (LintLiquid).siz", "not a record"},
        LintCase{"LiquidRadiusTooSmall", R"({"dat":[{"obn":"LintLiquid","siz":"0"}]})", "dat[0] (LintLiquid).siz", "outside"},
        LintCase{"LiquidRadiusTooBig", R"({"dat":[{"obn":"LintLiquid","siz":"2"}]})", "dat[0] (LintLiquid).siz", "outside"},
        // "siz" is a size record on every other kind.
        LintCase{"SizeRecordOfAPinIsFine", R"({"cdw":"Chest","dat":[{"obn":"LintPin","siz":{"x":"2","y":"0.4"}}]})", "", ""},
        // Hazards: what the game would show one way and play another, or mend in silence.
        LintCase{"DragonHeadUnturned", R"({"cdw":"Hero","dat":[{"obn":"LintDragonHead","pos":{"x":"-2","y":"1"},"rot":{"x":"0","y":"0","z":"360"},"scl":{"x":"1","y":"1","z":"1"}}]})", "", ""},
        LintCase{"DragonHeadTurned", R"({"dat":[{"obn":"LintDragonHead","rot":{"x":"0","y":"0","z":"180"}}]})", "dat[0] (LintDragonHead).rot.z", "use DragonHead"},
        LintCase{"DragonHeadTurnedAboutY", R"({"dat":[{"obn":"LintDragonHead","rot":{"x":"0","y":"180","z":"0"}}]})", "dat[0] (LintDragonHead).rot.y", "flame ignores rotation"},
        LintCase{"DragonHeadMirrored", R"({"dat":[{"obn":"LintDragonHead","scl":{"x":"-1","y":"1","z":"1"}}]})", "dat[0] (LintDragonHead).scl.x", "a mirrored dragon head"},
        LintCase{"ArrowTrapPatrolInside", R"({"cdw":"Hero","dat":[{"obn":"LintArrowTrap","pos":{"x":"-2.4","y":"1"},"dtm":"2","spm":"1"}]})", "", ""},
        LintCase{"ArrowTrapLaneOutside", R"({"dat":[{"obn":"LintArrowTrap","pos":{"x":"-2.4","y":"1"},"dtc":{"x":"-1","y":"0"}}]})", "dat[0] (LintArrowTrap)", "watched lane starts outside the play area at (-3.40, 1.00)"},
        LintCase{"ArrowTrapPatrolsOutOfTheFrame", R"({"dat":[{"obn":"LintArrowTrap","pos":{"x":"2","y":"3"},"dtm":"2","spm":"1"}]})", "dat[0] (LintArrowTrap)", "(over its patrol)"},
        LintCase{"ArrowTrapPatrolWithoutSpeed", R"({"dat":[{"obn":"LintArrowTrap","dtm":"1","spm":"0"}]})", "dat[0] (LintArrowTrap).spm", "keeps the trap still"},
        LintCase{"ArrowTrapNegativeArrowSpeed", R"({"dat":[{"obn":"LintArrowTrap","spa":"-200"}]})", "dat[0] (LintArrowTrap).spa", "reads the default"},
        LintCase{"PortalTravelsInside", R"({"cdw":"Hero","dat":[{"obn":"LintPortal","pos":{"x":"0","y":"0"},"pt1":{"pos":{"x":"-1","y":"0"}},"pt2":{"pos":{"x":"1","y":"0"},"irg":"1","tim":"2","dtm":{"x":"1","y":"3"}}}]})", "", ""},
        LintCase{"PortalEndOutside", R"({"dat":[{"obn":"LintPortal","pos":{"x":"2","y":"0"},"pt2":{"pos":{"x":"1.5","y":"0"}}}]})", "dat[0] (LintPortal).pt2", "outside the play area at (3.50, 0.00)"},
        // "dtm" is a world point: 4.2 is above the top bar once the level root's -0.42 is taken off.
        LintCase{"PortalTravelsOutOfTheFrame", R"({"dat":[{"obn":"LintPortal","pt1":{"irg":"1","tim":"1","dtm":{"x":"0","y":"4.2"}}}]})", "dat[0] (LintPortal).pt1.dtm", "travels out of the play area, to (0.00, 4.62)"},
        LintCase{"PortalTravelsWithoutTime", R"({"dat":[{"obn":"LintPortal","pt1":{"irg":"1","tim":"0","dtm":{"x":"0","y":"1"}}}]})", "dat[0] (LintPortal).pt1.tim", "keeps it still"},
        LintCase{"PortalNegativeWait", R"({"dat":[{"obn":"LintPortal","tiw":"-1"}]})", "dat[0] (LintPortal).tiw", "reads 0"},
        LintCase{"FanNegativeReach", R"({"dat":[{"obn":"LintFan","rdu":"-2.5"}]})", "dat[0] (LintFan).rdu", "reads the default"},
        LintCase{"MineNegativeForce", R"({"dat":[{"obn":"LintMine","blf":-3}]})", "dat[0] (LintMine).blf", "negative blf -3"},
        LintCase{"AssetPieceNotText", R"({"data":["{}", 4]})", "data[1]", "not text"}),
    [](const ::testing::TestParamInfo<LintCase>& i) { return std::string(i.param.name); });

TEST_F(Tool, LintRefusesTextThatIsNotJsonOrTooDeep) {
  // The first text breaks off as JSON, the second is a sound asset whose joined record breaks off,
  // and the third nests a hundred lists inside "dat".
  for (const std::string& text : {std::string("{\"cdw\":"), std::string("{\"data\":[\"{\\\"cd\"]}"),
                                  "{\"dat\":[" + std::string(100, '[') + std::string(100, ']') + "]}"}) {
    auto messages = LevelTool::Lint(text);
    // Exactly one error: once the text cannot be used as a record, the lint stops there and does
    // not add complaints about its contents. The failure message shows only the first 30
    // characters, as the nested text is long.
    EXPECT_EQ(LevelTool::ErrorCount(messages), 1u) << text.substr(0, 30);
  }
}

TEST_F(Tool, DecorationsAndMissingConditionsAreWarningsOnly) {
  // The record has two things to remark on, the missing "cdw" and the decoration. Both must come
  // as warnings, so the error count stays 0.
  auto messages = LevelTool::Lint(R"({"dat":[{"obn":"LintDecoration","spt":{"lio":"Background","iil":"1"}}]})");
  EXPECT_EQ(LevelTool::ErrorCount(messages), 0u);
  ASSERT_EQ(messages.size(), 2u);
  // The decoration's message is read as the second one, so this also depends on remarks about the
  // whole record coming before those about its entries.
  EXPECT_NE(LevelTool::Format("Lv_009.json", messages[1]).find("Lv_009.json: warning: dat[0] (LintDecoration): a decoration"),
            std::string::npos)
      << LevelTool::Format("Lv_009.json", messages[1]);
}

}  // namespace

namespace {

// Kind use over a folder of assets: each level counted once per kind, hung objects included, files that
// are no level named and skipped, other files ignored.
TEST(LevelToolStats, CountsEachKindOncePerLevelAndNamesUnreadableLevels) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("pt_stats_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same id may have left, since a stray level file would
  // change the counts.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Writes a record as a packed asset, the form Stats reads. A failed ASSERT_TRUE leaves only this
  // lambda, before the file is written; the test itself goes on.
  auto put = [&](const std::string& file, const std::string& record) {
    std::string asset, error;
    ASSERT_TRUE(tools::LevelTool::Pack(record, "", asset, error)) << error;
    std::ofstream(dir / file) << asset;
  };
  // Wall stands here twice but must count once for this level. Chest appears only as the object
  // hung on the rope, so it is found only if "mob" is followed.
  put("Lv_001.json", R"({"cdw":"Chest","dat":[{"obn":"Wall"},{"obn":"Wall"},{"obn":"ChestRope","mob":{"obn":"Chest"}}]})");
  // The j delimiter is needed because the record contains )" after Rock(big, which would end a
  // plain raw string.
  put("Lv_002.json", R"j({"cdw":"Princess","dat":[{"obn":"Wall"},{"obn":"Rock(big)"}]})j");
  // A valid asset whose name is not that of a level: Ghost must not turn up among the kinds, nor
  // Notes among the unreadable levels.
  put("Notes.json", R"({"cdw":"Princess","dat":[{"obn":"Ghost"}]})");
  // Written directly, because Pack refuses text that is not JSON.
  std::ofstream(dir / "Lv_003.json") << "{not json";
  std::vector<std::string> unreadable;
  const auto uses = tools::LevelTool::Stats(dir.string(), &unreadable);
  EXPECT_EQ(unreadable, std::vector<std::string>{"Lv_003"});
  ASSERT_EQ(uses.size(), 4u);
  // Kinds used in more levels come first: Wall is in two, the other three in one each.
  EXPECT_EQ(uses[0].kind, "Wall");
  EXPECT_EQ(uses[0].levels, (std::vector<std::string>{"Lv_001", "Lv_002"}));
  std::vector<std::string> rest;
  for (size_t i = 1; i < uses.size(); ++i) rest.push_back(uses[i].kind + ":" + uses[i].levels.at(0));
  // With equal counts the kinds follow by name.
  EXPECT_EQ(rest, (std::vector<std::string>{"Chest:Lv_001", "ChestRope:Lv_001", "Rock(big):Lv_002"}));
  const std::string table = tools::LevelTool::FormatStats(uses);
  // The name column is padded to a fixed width, so the blanks are part of the expected text.
  EXPECT_NE(table.find("Wall            2  Lv_001 Lv_002\n"), std::string::npos) << table;
  fs::remove_all(dir);
}

}  // namespace
