// The levelsolver executable, run as a script (or the all-levels check) would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "SolverRun.h"

namespace {

using solvertest::Result;
using solvertest::Solver;

// The groups are, in order: levels, winnable, with a losing order, unsolved, truncated. The tests
// below read them by number, 4 for unsolved and 5 for truncated.
const std::regex kSummary(
    R"(levels (\d+): winnable (\d+), with a losing order (\d+), unsolved (\d+), truncated (\d+) \(orders merged by rounded state: heuristic\)\n$)");

TEST(LevelSolverTool, ReportsEachLevelAndASummaryWhoseUnsolvedCountSetsTheExitCode) {
  // A level may be given as a bare number or as an asset name; the two forms are mixed here on
  // purpose of the check, and out of numeric order.
  const Result r = Solver("--first 2 Lv_001");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, kSummary)) << r.out;
  EXPECT_EQ(m[1].str(), "2");
  // The expected code is derived from the printed unsolved count, so this checks that the two
  // agree, whatever the count is.
  EXPECT_EQ(r.exitCode, m[4].str() == "0" ? 0 : 1) << r.out;
  const std::regex line(R"(^Lv_00([12]): win .+ \| lose .+ \| undecided \d+ \| orders \d+)");
  EXPECT_TRUE(std::regex_search(r.out, line)) << r.out;
  EXPECT_NE(r.out.find("Lv_002: "), std::string::npos);
  EXPECT_LT(r.out.find("Lv_002: "), r.out.find("Lv_001: ")) << "levels in the order given";

  // A range is expanded where it stands: "2-3 1" gives the levels 2, 3, 1.
  const Result range = Solver("--first 2-3 1");
  EXPECT_NE(range.out.find("levels 3: "), std::string::npos) << range.out;
  EXPECT_LT(range.out.find("Lv_002: "), range.out.find("Lv_003: ")) << range.out;
  EXPECT_LT(range.out.find("Lv_003: "), range.out.find("Lv_001: ")) << range.out;
}

TEST(LevelSolverTool, AMissingLevelIsUnsolvedAndBadArgumentsAreRefused) {
  // A well-formed number without an asset is a level that fails, with a report and code 1.
  // Arguments that cannot be used end with code 2 instead.
  const Result missing = Solver("999");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("Lv_999: error: no such level asset"), std::string::npos) << missing.out;
  EXPECT_NE(missing.out.find("levels 1: winnable 0"), std::string::npos) << missing.out;

  // Some of these lack their value (--seed), some are not numbers (--jobs two), and some are
  // numbers out of bounds (--gap 61, 3-2).
  for (const char* bad : {"--bogus", "--max-orders 0", "--max-orders", "level5", "--assets /nonexistent/folder 1",
                          "--jobs 0", "--jobs two", "--jobs", "3-2", "0-2", "2-x", "--gap", "--gap 0",
                          "--gap -1", "--gap 61", "--gap soon", "--seed", "--seed x", "--seed -3"})
    EXPECT_EQ(Solver(bad).exitCode, 2) << bad;
  EXPECT_EQ(Solver("--help").exitCode, 0);
}

// Orders played in several processes come back to the searches in order: the same report.
TEST(LevelSolverTool, AnyNumberOfJobsPrintsTheSame) {
  const Result one = Solver("--jobs 1 8 3 13");
  EXPECT_EQ(one.exitCode, 0) << one.out;
  // Fewer jobs than the three levels, then more. The whole output is compared, so the order of the
  // lines counts too.
  for (const char* jobs : {"--jobs 2", "--jobs 5"}) {
    const Result many = Solver(std::string(jobs) + " 8 3 13");
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.exitCode, one.exitCode) << jobs;
  }
}

// The online services stay off while solving: no connection attempts, no failures logged.
TEST(LevelSolverTool, SaysNothingOnStandardErrorWhenNothingIsWrong) {
  const Result r = Solver("--first 1 3", true);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
}

// Every shipped level (every Lv_NNN asset, however many there are) can be won, and from level 3 on it
// can also be lost. A level with clock-driven hazards needs a win that holds half a cycle later too.
TEST(LevelSolverTool, EveryShippedLevelHasAWinAndFromLevelThreeALoss) {
  std::set<int> shipped;
  static const std::regex asset(R"(Lv_(\d+)\.json)");
  for (const auto& e : std::filesystem::directory_iterator(std::string(PT_ASSETS_DIR) + "/LevelsHardData")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    // stoi drops the leading zeros, so Lv_007 becomes 7 and compares equal to the number read from
    // the report.
    if (std::regex_match(file, m, asset)) shipped.insert(std::stoi(m[1].str()));
  }
  // Stops here if the folder yields too few assets, since the comparison of the two sets would say
  // little about a nearly empty folder.
  ASSERT_GE(shipped.size(), 35u);

  // No level is named, which has to mean every asset; the comparison of the sets at the end checks
  // it.
  const Result r = Solver("--first");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, kSummary)) << r.out;
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(m[4].str(), "0") << r.out;
  EXPECT_EQ(m[5].str(), "0") << "a capped search proves nothing about losing orders\n" << r.out;
  const std::regex level(R"(Lv_(\d+): (.*))");
  std::set<int> reported;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch lm;
    // Skips lines that are not about a level, such as the summary.
    if (!std::regex_match(line, lm, level)) continue;
    const int n = std::stoi(lm[1].str());
    reported.insert(n);
    const std::string rest = lm[2].str();
    // A dash after "win" stands for no winning order, so the line must start with "win " but not
    // with "win -".
    EXPECT_TRUE(rest.rfind("win ", 0) == 0 && rest.rfind("win -", 0) != 0) << "Lv_" << n << " has no winning order: " << rest;
    EXPECT_EQ(rest.find("(one offset only)"), std::string::npos) << "Lv_" << n << " is won only by timing: " << rest;
    if (n >= 3) {
      EXPECT_EQ(rest.find("| lose -"), std::string::npos) << "Lv_" << n << " cannot be lost: " << rest;
    }
  }
  EXPECT_EQ(reported, shipped) << "every level asset, once";
  // The set hides a level reported twice; the summary's own count would then be larger than the
  // set.
  EXPECT_EQ(std::to_string(reported.size()), m[1].str());
}

}  // namespace
