// levelsolver: plays levels headless and reports which action orders win, lose or stay undecided.
//
//   levelsolver [LEVEL...]      levels by number (5), name (Lv_005) or range (21-35); none: every
//                               shipped level
//   --assets DIR                the assets folder, as the game takes it
//   --first                     stop a level at its first win once a loss is known (or the other way)
//   --max-orders N              orders played per level before it is reported "truncated" (500)
//   --verbose                   every order played, with its wall time and the pintower arguments
//                               that replay it, on stderr
//   --gap S                     no settling: each action is followed by exactly S game seconds (a
//                               timing-free winning order still wins)
//   --seed N                    the game's random seed (7)
//   --jobs N                    orders played in N processes at once (default: the machine's cores);
//                               the output is the same for any N
// A level with clock-driven hazards (a breathing dragon head, a patrolling arrow trap, a travelling portal
// end) replays each win with its actions half the longest cycle later ("wait pin0 ..." in --verbose) and
// needs a win that holds at both offsets: "win pin0 (2.6 s) (both offsets)", else "(one offset only)"
// and unsolved.
// Exit status 0 when every level given has a winning order, 1 when one has none, 2 on bad arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "tools/levelsolver/LevelDriver.h"
#include "tools/levelsolver/OrderSearch.h"
#include "tools/levelsolver/ParallelSolve.h"

namespace {

const char* kUsage =
    "Usage: levelsolver [options] [LEVEL...]\n"
    "  LEVEL                 a level number (5), name (Lv_005) or range (21-35); none: every\n"
    "                        shipped level\n"
    "Options:\n"
    "  --assets DIR          the assets folder\n"
    "  --first               stop a level at its first win and first loss\n"
    "  --max-orders N        orders per level before it is truncated (default 500)\n"
    "  --verbose             every order played, on stderr, with the pintower --tap/--swipe\n"
    "                        arguments that replay it\n"
    "  --gap S               no settling: S game seconds after every action\n"
    "  --seed N              the game's random seed (default 7)\n"
    "  --jobs N              orders played in N processes at once (default: the machine's cores)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "levelsolver: %s\n", message.c_str());
  return 2;
}

std::string LevelName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Lv_%03d", n);
  return buf;
}

std::string LevelFile(int n) {
  return (std::filesystem::path(engine::Assets::Root()) / "LevelsHardData" / (LevelName(n) + ".json")).string();
}

// 5, 005 or Lv_005 (with or without .json); 0 when it is none of these.
int ParseLevel(const std::string& text) {
  static const std::regex form(R"((?:Lv_)?0*(\d{1,6})(?:\.json)?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return 0;
  return std::atoi(m[1].str().c_str());
}

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  std::error_code ec;
  const auto dir = std::filesystem::path(engine::Assets::Root()) / "LevelsHardData";
  static const std::regex form(R"(Lv_(\d+)\.json)");
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, m, form)) out.push_back(std::atoi(m[1].str().c_str()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// "  Lv_005 pin0 pin1: win at 2.7 s game, 0.05 s wall, 0 next; replay: pintower --level 5 --seed 7 --tap ... --tap ...":
// the replay gives each move's argument, in the order's order.
std::string PlayedLine(const std::string& name, const std::string& replay,
                       const std::vector<tools::SolverAction>& order, const tools::PlayResult& r, double wall) {
  const char* what = r.outcome == tools::Outcome::Win ? "win" : r.outcome == tools::Outcome::Lose ? "lose" : "undecided";
  char buf[512];
  std::snprintf(buf, sizeof buf, "  %s %s: %s at %.1f s game, %.2f s wall, %zu next", name.c_str(),
                tools::OrderName(order).c_str(), r.ok ? what : r.error.c_str(), r.seconds, wall, r.available.size());
  std::string line = buf;
  bool any = false;
  for (const std::string& input : r.inputs) {
    if (input.empty()) continue;
    if (!any) line += "; replay: " + replay;
    line += " " + input;
    any = true;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  tools::SearchOptions search;
  tools::DriverOptions driver;
  bool verbose = false;
  int jobs = tools::AvailableCores();
  std::vector<std::string> levelArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--assets") {
      if (i + 1 >= args.size()) return Fail("--assets needs a folder");
      driver.assetsDir = args[++i];
      engine::Assets::SetRoot(driver.assetsDir);
    } else if (a == "--first") {
      search.first = true;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--jobs") {
      char* end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
      if (n <= 0 || n > 1024 || !end || *end) return Fail("--jobs needs a number from 1 to 1024");
      jobs = int(n);
      ++i;
    } else if (a == "--gap") {
      char* end = nullptr;
      const double s = i + 1 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : 0;
      if (!(s > 0 && s <= 60) || !end || *end) return Fail("--gap needs seconds above 0, at most 60");
      driver.actionGap = s;
      ++i;
    } else if (a == "--seed") {
      char* end = nullptr;
      const unsigned long long n = i + 1 < args.size() ? std::strtoull(args[i + 1].c_str(), &end, 10) : 0;
      if (i + 1 >= args.size() || !end || *end || args[i + 1][0] == '-') return Fail("--seed needs a number");
      driver.seed = uint64_t(n);
      ++i;
    } else if (a == "--max-orders") {
      char* end = nullptr;
      const long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
      if (n <= 0 || !end || *end) return Fail("--max-orders needs a positive number");
      search.maxOrders = size_t(n);
      ++i;
    } else if (a.rfind("--", 0) == 0) {
      return Fail("unknown option '" + a + "' (try --help)");
    } else {
      levelArgs.push_back(a);
    }
  }
  if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);

  std::error_code ec;
  if (!std::filesystem::is_directory(engine::Assets::Root(), ec))
    return Fail("assets folder not found: " + engine::Assets::Root());

  std::vector<int> levels;
  for (const std::string& a : levelArgs) {
    // A range: 21-35.
    const size_t dash = a.find('-');
    if (dash != std::string::npos && dash > 0) {
      const int from = ParseLevel(a.substr(0, dash)), to = ParseLevel(a.substr(dash + 1));
      if (from <= 0 || to < from || to - from > 100000)
        return Fail("'" + a + "' is not a range of levels (FIRST-LAST, FIRST no more than LAST)");
      for (int n = from; n <= to; ++n) levels.push_back(n);
      continue;
    }
    const int n = ParseLevel(a);
    if (n <= 0) return Fail("'" + a + "' is not a level (a number or Lv_NNN)");
    levels.push_back(n);
  }
  if (levelArgs.empty()) levels = ShippedLevels();
  if (levels.empty()) return Fail("no levels in " + engine::Assets::Root() + "/LevelsHardData");

  std::vector<tools::LevelToSolve> toSolve;
  for (int n : levels) {
    tools::LevelToSolve l;
    l.name = LevelName(n);
    // The manager would quietly play the last level instead.
    if (!std::filesystem::is_regular_file(LevelFile(n), ec)) l.error = "no such level asset";
    toSolve.push_back(std::move(l));
  }
  // Verbose lines of a level come out with the level (stderr in the same order for any --jobs): those
  // of the level being reported now at once, those of later levels once it is their turn.
  std::vector<std::string> waitingLines(levels.size());
  size_t current = 0;
  tools::ParallelSolveHooks hooks;
  hooks.simulator = [&](size_t i) -> std::unique_ptr<tools::LevelSimulator> {
    return std::make_unique<tools::LevelDriver>(levels[i], driver);
  };
  if (verbose)
    hooks.played = [&](size_t i, const std::vector<tools::SolverAction>& order, const tools::PlayResult& r, double wall) {
      // The same game as the driver's: its level, seed and assets.
      std::string replay = "pintower --level " + std::to_string(levels[i]) + " --seed " + std::to_string(driver.seed);
      if (!driver.assetsDir.empty()) replay += " --assets '" + driver.assetsDir + "'";
      const std::string line = PlayedLine(toSolve[i].name, replay, order, r, wall) + "\n";
      if (i == current)
        std::fputs(line.c_str(), stderr);
      else
        waitingLines[i] += line;
    };
  hooks.done = [&](size_t i, const tools::LevelReport& report) {
    std::printf("%s\n", tools::OrderSearch::FormatLevel(report).c_str());
    std::fflush(stdout);
    current = i + 1;
    if (current < waitingLines.size()) {
      std::fputs(waitingLines[current].c_str(), stderr);
      waitingLines[current].clear();
    }
  };
  const std::vector<tools::LevelReport> reports = tools::SolveLevels(toSolve, search, jobs, hooks);
  std::printf("%s\n", tools::OrderSearch::FormatSummary(reports).c_str());
  return tools::OrderSearch::ExitCode(reports);
}
