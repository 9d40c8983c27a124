// Level certificates: the stored proof that each shipped level can be won (and lost), replayed by
// levelsolver --check, and the faults it must catch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "SolverRun.h"
#include "tools/levelsolver/Certificate.h"

namespace fs = std::filesystem;

namespace {

using solvertest::Result;
using solvertest::Solver;

// Checks the hash that ties a certificate to a level's record, the reading and writing of
// certificates, and the levelsolver program that makes and replays them. The unit tests call the
// certificate functions directly; the others run the program through Solver and look at its exit
// code and lines. Tests that make or damage certificates work in a TempDir, either as the --proofs
// folder or with a copy of the assets. They follow one pattern: certify, confirm that the check
// passes, spoil one thing, and expect the check to name the level and the reason.
std::string Read(const fs::path& p) {
  std::string text;
  tools::ReadFileWhole(p.string(), text);
  return text;
}

// Binary mode writes the text byte for byte. The file is closed when the statement ends, before
// the solver reads it.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A folder of its own for each instance, removed with its content when the test ends, also after a
// failed ASSERT.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "certtest-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string LevelAsset(int n) {
  // "/LevelsHardData/Lv_003.json" takes 28 bytes with its end mark, so the buffer has room for
  // numbers of up to seven digits.
  char name[32];
  std::snprintf(name, sizeof name, "/LevelsHardData/Lv_%03d.json", n);
  return Read(std::string(PT_ASSETS_DIR) + name);
}

TEST(LevelCertificate, TheRecordHashFollowsTheRecordNotHowItIsCut) {
  const std::string asset = LevelAsset(3);
  std::string hash, again, error;
  ASSERT_TRUE(tools::RecordHash(asset, hash, error)) << error;
  // 64 bits written as hex digits, the same form ParseCertificate insists on.
  EXPECT_EQ(hash.size(), 16u);
  // The published value for "a" pins the algorithm. Another hash would make each stored
  // certificate look out of date.
  EXPECT_EQ(tools::Fnv1a64("a"), 0xaf63dc4c8601ec8cull) << "FNV-1a 64";

  // The same record in one piece: the same hash. One character changed: another.
  std::string whole;
  // The pieces under "data" are joined before hashing, so where they are cut has no effect.
  ASSERT_TRUE(tools::RecordHash(R"({"data": ["{\"lvn\":\"3\"", ",\"dat\":[]}"]})", whole, error));
  ASSERT_TRUE(tools::RecordHash(R"({"data": ["{\"lvn\":\"3\",\"dat\":[]}"]})", again, error));
  EXPECT_EQ(whole, again);
  // Only the 3 has become a 4.
  ASSERT_TRUE(tools::RecordHash(R"({"data": ["{\"lvn\":\"4\",\"dat\":[]}"]})", again, error));
  EXPECT_NE(whole, again);

  for (const char* bad : {"", "not json", "[1, 2]", R"({"data": [1]})"})
    EXPECT_FALSE(tools::RecordHash(bad, again, error)) << bad;
}

TEST(LevelCertificate, AWrittenCertificateReadsBackAndABrokenOneSaysWhy) {
  tools::Certificate c;
  c.level = "Lv_012";
  c.record = "0123456789abcdef";
  ASSERT_TRUE(tools::ParseOrder("pin2 rope0 fan1", c.win));
  // Says whether `lose` counts. Without it the order in `lose` has no meaning.
  c.hasLose = true;
  ASSERT_TRUE(tools::ParseOrder("pin0", c.lose));
  tools::Certificate back;
  std::string error;
  ASSERT_TRUE(tools::ParseCertificate(tools::FormatCertificate(c), back, error)) << error;
  EXPECT_EQ(back.level, c.level);
  EXPECT_EQ(back.record, c.record);
  EXPECT_EQ(back.win, c.win);
  EXPECT_TRUE(back.hasLose);
  EXPECT_EQ(back.lose, c.lose);

  // c.lose still holds an order, which must not be written now. `back` is used again with hasLose
  // true from before, so the parser has to reset it.
  c.hasLose = false;
  ASSERT_TRUE(tools::ParseCertificate(tools::FormatCertificate(c), back, error)) << error;
  EXPECT_FALSE(back.hasLose) << "levels 1 and 2 need no loss";

  // Each text has one fault, and `why` is the piece of the message that names it. The hash must
  // have its full length and lower-case digits; an order must be a string made of known tools.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "not a JSON object"},
      {"[]", "not a JSON object"},
      {R"({"record": "0123456789abcdef", "win": "pin0"})", "\"level\""},
      {R"({"level": "Lv_012", "record": "0123", "win": "pin0"})", "16 hex digits"},
      {R"({"level": "Lv_012", "record": "0123456789ABCDEF", "win": "pin0"})", "16 hex digits"},
      {R"({"level": "Lv_012", "record": "0123456789abcdef"})", "\"win\""},
      {R"({"level": "Lv_012", "record": "0123456789abcdef", "win": 3})", "\"win\""},
      {R"({"level": "Lv_012", "record": "0123456789abcdef", "win": "pull pin0"})", "no tool"},
      {R"({"level": "Lv_012", "record": "0123456789abcdef", "win": "pin0", "lose": 1})", "\"lose\""},
      {R"({"level": "Lv_012", "record": "0123456789abcdef", "win": "pin0", "lose": "wait pin1"})", "no tool"},
  };
  for (const auto& k : cases) {
    // Cleared so that the message of the case before cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(tools::ParseCertificate(k.text, back, error)) << k.text;
    EXPECT_NE(error.find(k.why), std::string::npos) << k.text << " -> " << error;
  }
}

// Every shipped level (every Lv_NNN asset, however many there are) has a certificate that holds.
TEST(LevelCertificate, EveryShippedLevelsCertificateHolds) {
  std::set<int> shipped;
  // The whole file name has to match, so other files in the folder are passed over. "Lv_007.json"
  // gives 7.
  static const std::regex asset(R"(Lv_(\d+)\.json)");
  for (const auto& e : fs::directory_iterator(std::string(PT_ASSETS_DIR) + "/LevelsHardData")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, asset)) shipped.insert(std::stoi(m[1].str()));
  }
  // A lower limit, so that an empty or wrong folder cannot pass by comparing two empty sets.
  ASSERT_GE(shipped.size(), 35u);
  const Result r = Solver("--check");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::set<int> ok;
  // A line counts only if it says ok and gives both a win and a loss; a failing level is thereby
  // missing from the set.
  static const std::regex line(R"(Lv_(\d+): ok \(win .+, lose .+\))");
  std::istringstream lines(r.out);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (std::regex_match(l, m, line)) ok.insert(std::stoi(m[1].str()));
  }
  // Equal sets work both ways: no shipped level goes without an ok, and no ok is for a level that
  // is not shipped.
  EXPECT_EQ(ok, shipped) << r.out;
}

// --certify writes what --check accepts; then each fault below makes --check fail with its own reason.
TEST(LevelCertificate, CheckCatchesEachWayACertificateCanGoWrong) {
  TempDir proofs;
  // Added to each run below, so certificates are written and read in the temporary folder.
  const std::string at = " --proofs " + proofs.path.string();
  const Result made = Solver("--certify 3 4" + at);
  ASSERT_EQ(made.exitCode, 0) << made.out;
  // The cases below build on this result: in level 3 pin0 wins and pin1 loses, so exchanging them
  // gives an order that parses but does the opposite.
  EXPECT_NE(made.out.find("Lv_003: win pin0 (0.7 s) (certified) | lose pin1"), std::string::npos) << made.out;
  const fs::path cert = proofs.path / "Lv_003.json";
  // Every damaged text is made from this one, so faults do not add up from case to case.
  const std::string good = Read(cert);
  ASSERT_NE(good, "");
  const Result fine = Solver("--check 3 4" + at);
  EXPECT_EQ(fine.exitCode, 0) << fine.out;
  // Levels may finish in another order when jobs run side by side; the report must not show it.
  EXPECT_EQ(fine.out, Solver("--jobs 1 --check 3 4" + at).out) << "the same for any --jobs";
  EXPECT_EQ(fine.out, Solver("--jobs 3 --check 3 4" + at).out) << "the same for any --jobs";

  // Changes the first match only. A text that is not found fails the test, as the certificate
  // would otherwise go unchanged and the case would test nothing.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t i = text.find(from);
    EXPECT_NE(i, std::string::npos) << from;
    if (i != std::string::npos) text.replace(i, from.size(), to);
    return text;
  };
  std::string hash;
  tools::Certificate parsed;
  std::string error;
  ASSERT_TRUE(tools::ParseCertificate(good, parsed, error)) << error;
  hash = parsed.record;
  // Some expected lines stop at an opening bracket or before a time, where the rest depends on the
  // folder or the run.
  const struct {
    const char* what;
    std::string text;  // the certificate of level 3; empty: no file
    const char* line;
  } cases[] = {
      {"a changed record", replaced(hash, std::string(16, '0')),
       "Lv_003: the record changed since its certificate; run levelsolver --certify 3"},
      {"a missing file", "", "Lv_003: no certificate ("},
      {"a stored win that does not win", replaced("\"win\": \"pin0\"", "\"win\": \"pin1\""),
       "Lv_003: the stored win pin1 does not win with seed 1 (it loses at"},
      {"a stored loss that does not lose", replaced("\"lose\": \"pin1\"", "\"lose\": \"pin0\""),
       "Lv_003: the stored loss pin0 does not lose (it wins)"},
      {"no loss from level 3 on", replaced("\"lose\": \"pin1\"", "\"lose\": null"),
       "Lv_003: the certificate has no losing order; run levelsolver --certify 3"},
      {"a malformed file", "{\"level\": \"Lv_003\", \"win\": ", "Lv_003: the certificate is malformed: not a JSON object"},
      {"another level's certificate", replaced("Lv_003", "Lv_004"), "Lv_003: the certificate is malformed: it is Lv_004's"},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    // Removed first, so an empty text really leaves no file behind.
    fs::remove(cert, ec);
    if (!c.text.empty()) Write(cert, c.text);
    // Level 4 is checked along with it to show that one bad certificate neither hides nor spoils
    // the result of another level.
    const Result r = Solver("--check 3 4" + at);
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find("Lv_004: ok"), std::string::npos) << "the other level still holds: " << c.what;
    EXPECT_NE(r.out.find("valid 1, failing 1"), std::string::npos) << c.what << "\n" << r.out;
  }
}

// A record edited after its certificate: the check names the level and the command that mends it.
TEST(LevelCertificate, EditingALevelsRecordInvalidatesItsCertificate) {
  TempDir assets;
  // The whole assets folder is copied, so the edit below does not touch the shipped level.
  fs::copy(PT_ASSETS_DIR, assets.path / "assets", fs::copy_options::recursive);
  const fs::path level = assets.path / "assets/LevelsHardData/Lv_003.json";
  std::string text = Read(level);
  // The record is a JSON string inside JSON, so its quotes carry backslashes in the file. The
  // pattern is 8 characters long, and at + 8 is where the number starts.
  const size_t at = text.find("\\\"x\\\":\\\"");
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 8, "0");  // "x":"1.2" -> "x":"01.2": the same number, another record
  Write(level, text);
  const std::string args = "--assets " + (assets.path / "assets").string() + " --check 3 4";
  const Result r = Solver(args);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Lv_003: the record changed since its certificate; run levelsolver --certify 3"),
            std::string::npos)
      << r.out;
  // Only level 3 is certified again; the certificate of level 4 was not made invalid by the edit.
  const Result mended = Solver("--assets " + (assets.path / "assets").string() + " --certify 3");
  EXPECT_EQ(mended.exitCode, 0) << mended.out;
  EXPECT_EQ(Solver(args).exitCode, 0) << "certified again, it holds";
}

TEST(LevelCertificate, ALevelThatCannotBeCertifiedFailsAndLeavesNoCertificate) {
  TempDir proofs;
  const Result r = Solver("--certify 999 --proofs " + proofs.path.string());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Lv_999: not certified"), std::string::npos) << r.out;
  // A failed attempt must not leave a file that a later check could take for a proof.
  EXPECT_FALSE(fs::exists(proofs.path / "Lv_999.json"));
  // Two modes at once, and below an option without its value: both are usage faults, told apart
  // from a level that fails.
  EXPECT_EQ(Solver("--certify --check 3").exitCode, 2);
  EXPECT_EQ(Solver("--proofs").exitCode, 2);
}

TEST(LevelCurve, WritesEachLevelsHashAndARandomPlayersSharesWithAChartBeside) {
  TempDir out;
  const fs::path file = out.path / "curve.txt";
  const Result r = Solver("--curve " + file.string() + " 3 5");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const std::string text = Read(file);
  std::string hash, error;
  // The hash is worked out from the asset and not written down here, so the line is compared with
  // the record as it is now.
  ASSERT_TRUE(tools::RecordHash(LevelAsset(3), hash, error)) << error;
  // Level 3: pin0 wins, pin1 loses, a random player picks either.
  EXPECT_NE(text.find("\nLv_003 " + hash + " 0.500 0.500 0.000 exact\n"), std::string::npos) << text;
  // Hash, three shares with three decimals, then how they were found: exact, or sampled with a
  // number of plays.
  static const std::regex five(R"(\nLv_005 [0-9a-f]{16} (\d\.\d{3}) (\d\.\d{3}) (\d\.\d{3}) (exact|sampled \d+)\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, five)) << text;
  // Each share is rounded to 0.001 and so is off by at most 0.0005; three of them make 0.0015,
  // just inside the tolerance.
  EXPECT_NEAR(std::stod(m[1].str()) + std::stod(m[2].str()) + std::stod(m[3].str()), 1, 0.002);
  // The chart takes the name of the curve file with another ending: curve.txt gives curve.svg.
  const std::string svg = Read(out.path / "curve.svg");
  // rfind from position 0 can match only at the start, so this asks whether the text begins with
  // the tag.
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("Lv_005"), std::string::npos);

  EXPECT_EQ(Solver("--curve").exitCode, 2);
  EXPECT_EQ(Solver("--first --curve " + file.string() + " 3").exitCode, 2) << "a curve needs every order";
  EXPECT_EQ(Solver("--curve " + (out.path / "c.svg").string() + " 3").exitCode, 1) << "the chart would overwrite it";
}

}  // namespace
