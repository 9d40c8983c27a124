// levelsolver: plays levels headless and reports which action orders win, lose or stay undecided.
//
//   levelsolver [LEVEL...]      levels by number (5) or name (Lv_005); none: every shipped level
//   --assets DIR                the assets folder, as the game takes it
//   --first                     stop a level at its first win once a loss is known (or the other way)
//   --max-orders N              orders played per level before it is reported "truncated" (500)
//   --verbose                   every order played, with its wall time, on stderr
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

namespace {

const char* kUsage =
    "Usage: levelsolver [options] [LEVEL...]\n"
    "  LEVEL                 a level number (5) or name (Lv_005); none: every shipped level\n"
    "Options:\n"
    "  --assets DIR          the assets folder\n"
    "  --first               stop a level at its first win and first loss\n"
    "  --max-orders N        orders per level before it is truncated (default 500)\n"
    "  --verbose             every order played, on stderr\n";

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

// Logs each order as it is played.
class LoggingSimulator : public tools::LevelSimulator {
 public:
  LoggingSimulator(tools::LevelSimulator& inner, std::string name) : inner_(inner), name_(std::move(name)) {}
  tools::PlayResult Play(const std::vector<tools::SolverAction>& order) override {
    const auto t0 = std::chrono::steady_clock::now();
    tools::PlayResult r = inner_.Play(order);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const char* what = r.outcome == tools::Outcome::Win ? "win" : r.outcome == tools::Outcome::Lose ? "lose" : "undecided";
    std::fprintf(stderr, "  %s %s: %s at %.1f s game, %.2f s wall, %zu next\n", name_.c_str(),
                 tools::OrderName(order).c_str(), r.ok ? what : r.error.c_str(), r.seconds, wall, r.available.size());
    return r;
  }

 private:
  tools::LevelSimulator& inner_;
  std::string name_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::vector<std::string> args(argv + 1, argv + argc);
  tools::SearchOptions search;
  tools::DriverOptions driver;
  bool verbose = false;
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
    const int n = ParseLevel(a);
    if (n <= 0) return Fail("'" + a + "' is not a level (a number or Lv_NNN)");
    levels.push_back(n);
  }
  if (levelArgs.empty()) levels = ShippedLevels();
  if (levels.empty()) return Fail("no levels in " + engine::Assets::Root() + "/LevelsHardData");

  std::vector<tools::LevelReport> reports;
  for (int n : levels) {
    const std::string name = LevelName(n);
    tools::LevelReport report;
    if (!std::filesystem::is_regular_file(LevelFile(n), ec)) {
      // The manager would quietly play the last level instead.
      report.name = name;
      report.error = "no such level asset";
    } else {
      tools::LevelDriver play(n, driver);
      LoggingSimulator logged(play, name);
      tools::LevelSimulator& sim = verbose ? static_cast<tools::LevelSimulator&>(logged) : play;
      report = tools::OrderSearch::Solve(name, sim, search);
    }
    std::printf("%s\n", tools::OrderSearch::FormatLevel(report).c_str());
    std::fflush(stdout);
    reports.push_back(std::move(report));
  }
  std::printf("%s\n", tools::OrderSearch::FormatSummary(reports).c_str());
  return tools::OrderSearch::ExitCode(reports);
}
