// pintower's level flags and the level tool, run as a script would run them.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"
#include "support/GameHarness.h"

namespace {

// Runs the built game and level tool through the shell and judges them by exit code, printed text
// and the files they leave. Run does the work for both: it starts the command, gathers its output
// and returns a Result; Pintower and LevelTool only pick the binary. Inputs are written to a
// temporary folder before a run, and screenshots, preferences and packed levels are read back
// after it. In the refusals tested here, exit code 2 stands for bad usage and 1 for a file with
// faults or one that cannot be read.
struct Result {
  int exitCode = -1;
  std::string output;
};

// The exit code stays -1 when the command cannot be started or is ended by a signal, so neither
// passes for an ordinary exit. The shell splits the arguments, so a caller has to quote what it
// would interpret.
Result Run(const std::string& binary, const std::string& args) {
  std::string cmd = std::string(PT_BINARY_DIR) + "/" + binary + " " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // Called after the output has been read to its end, so the program is not left waiting on a full
  // pipe.
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

Result Pintower(const std::string& args) { return Run("app/pintower", args); }
Result LevelTool(const std::string& args) { return Run("tools/leveltool/leveltool", args); }

std::string Fixtures() { return (std::filesystem::path(PT_TESTS_DIR "/tools") / "fixtures" / "assets").string(); }

// The stream is a temporary: the file is written and closed when the statement ends, before a
// program is started on it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
// A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PintowerLevel, LevelOneStartsAtOnceAndShowsTheLevel) {
  pttest::TempFolder data;
  const std::string shot = data.path() + "/l.png";
  Result r = Pintower("--headless --data-dir " + data.path() + " --level 1 --frames 60 --screenshot " + shot);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("loaded scene 0"), std::string::npos) << "the logo is skipped";
  EXPECT_NE(r.output.find("loaded scene 1"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Dont find"), std::string::npos) << r.output;
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // One known layout, bytes in the order R, G, B, A, whatever format the picture was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  // Something stands in front of the background: the tower, its pins and bars.
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  long drawn = 0;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      // Rows are pitch bytes apart, which may be more than width * 4.
      const uint8_t* p = px + y * rgba->pitch + x * 4;
      // The three channel differences are added up. A pixel that is 8 off in each makes 24 and
      // still counts as background; 25 counts as drawn.
      if (std::abs(p[0] - 0x2a) + std::abs(p[1] - 0x22) + std::abs(p[2] - 0x33) > 24) ++drawn;
    }
  // At least a tenth of the picture: more than 51840 of the 518400 pixels.
  EXPECT_GT(drawn, long(rgba->w) * rgba->h / 10);
  SDL_FreeSurface(rgba);
}

TEST(PintowerLevel, ScriptedPointerFlagsRunAndBadOnesAreRefused) {
  pttest::TempFolder data;
  // The swipe is in single quotes because the shell would take its '>' for a redirection.
  Result r = Pintower("--headless --data-dir " + data.path() +
                      " --level 2 --tap 0,0@0.1 --swipe '-1,1>1,-1@0.3' --tap 0.5,0.5@0.5 --frames 60");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // In turn: a level below 1, a tap without a time, a swipe whose end lacks a coordinate, and a
  // negative time.
  for (const char* bad : {"--level 0", "--tap 1,2", "--swipe '1,2>3@1'", "--tap 1,2@-1"}) {
    r = Pintower(std::string("--headless ") + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.output.find("bad value"), std::string::npos) << r.output;
  }
}

// Nothing but the level manager saves at exit: the second start of the day must find the first saved.
TEST(PintowerLevel, TwoRunsOnOneDayCountTwoStarts) {
  pttest::TempFolder data;
  for (int run = 0; run < 2; ++run) {
    Result r = Pintower("--headless --data-dir " + data.path() + " --frames 600");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  // Opened only after both runs have exited, so it shows what they left on disk.
  engine::Preferences prefs;
  ASSERT_TRUE(prefs.Open(data.path() + "/prefs.db"));
  // With the "{}" default and the -1 below, a save that is missing fails the comparison instead of
  // throwing.
  auto cg = nlohmann::json::parse(prefs.GetString("CG", "{}"));
  EXPECT_EQ(cg.value("tpd", -1), 2) << cg.dump();
}

TEST(LevelToolBinary, LintExitsNonZeroWithOneLinePerProblem) {
  pttest::TempFolder dir;
  // Two faults in one object, a negative scale and an unknown key; both must be reported, so the
  // lint cannot stop at the first.
  Write(dir.path() + "/bad.json", R"({"cdw":"Princess","dat":[{"obn":"LintPin","scl":{"x":"-1"},"huh":"1"}]})");
  Write(dir.path() + "/good.json", R"({"cdw":"Princess","dat":[{"obn":"LintPin","rot":{"z":"180"}}]})");
  Result r = LevelTool("lint --assets " + Fixtures() + " " + dir.path() + "/good.json");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = LevelTool("lint --assets " + Fixtures() + " " + dir.path() + "/good.json " + dir.path() + "/bad.json");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The line leads to the spot: file, index in dat, object name, then the path of the key.
  EXPECT_NE(r.output.find("bad.json: error: dat[0] (LintPin).scl.x: negative pin scale"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("bad.json: error: dat[0] (LintPin).huh: unknown key"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 errors"), std::string::npos) << r.output;
  // A file without faults gets no line, even when it is checked together with a bad one.
  EXPECT_EQ(r.output.find("good.json"), std::string::npos) << r.output;
}

// A shipped level may be named instead of given as a path; the name is looked up in the assets folder.
TEST(LevelToolBinary, LevelsAreFoundByName) {
  // Without --assets the tool looks in its default assets folder.
  Result r = LevelTool("lint Lv_001");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = LevelTool("unpack Lv_001.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("\"cdw\""), std::string::npos) << r.output;
  r = LevelTool("lint --assets " + Fixtures() + " Lv_999");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find(Fixtures() + "/LevelsHardData/Lv_999.json: error: cannot read the file"), std::string::npos)
      << r.output;
}

TEST(LevelToolBinary, PackAndUnpackThroughFiles) {
  pttest::TempFolder dir;
  const std::string rec = dir.path() + "/r.json", asset = dir.path() + "/Lv_042.json", back = dir.path() + "/b.json";
  // Laid out just as unpack writes it, two-space indent and final newline included, because the
  // round trip is compared byte for byte.
  Write(rec, "{\n  \"cdw\": \"Enemy\",\n  \"ntg\": \"2\",\n  \"dat\": []\n}\n");
  Result r = LevelTool("pack " + rec + " -o " + asset + " --find ntg");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto doc = nlohmann::json::parse(Read(asset));
  // The packed record is one compact string that keeps the order of the keys: "ntg" stays before
  // "dat", where sorting would swap them.
  EXPECT_EQ(doc["data"][0], "{\"cdw\":\"Enemy\",\"ntg\":\"2\",\"dat\":[]}");
  EXPECT_EQ(doc["find"], "ntg");
  r = LevelTool("unpack " + asset + " -o " + back);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Read(back), Read(rec));
  // Usage faults are told apart from bad files.
  EXPECT_EQ(LevelTool("frobnicate x.json").exitCode, 2);
  EXPECT_EQ(LevelTool("pack").exitCode, 2);
  // Cut off after a key, so the arguments are right and only the content is at fault: exit code 1,
  // not 2.
  Write(dir.path() + "/broken.json", "{\"cdw\":");
  r = LevelTool("pack " + dir.path() + "/broken.json");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("not JSON"), std::string::npos) << r.output;
}

}  // namespace
