// The shipped levels: the solver's throughput, building a level from its record, and level frames with
// drawing off.
//
//   BM_Solver/jobs:N       levelsolver over every shipped level (the full search) as a process, with N
//                          jobs (1 and the machine's cores): orders_per_s; speedup is against jobs:1
//   BM_LevelBuild/Lv_NNN   the level built from its record with its first drawn frame (540x960), cold:
//                          the first frame of `pintower --level N` in a fresh process (one forked per
//                          iteration; target 5 ms). cold_ms: with an empty raster cache in the data
//                          folder (a first run: every picture parsed and drawn); cold_cached_ms: with the
//                          rasters a run before left there (as every later run starts); the time column
//                          is cold_cached_ms. warm_ms: rebuilt from its record in that process, as a replay does
//   BM_LevelFrame/idle/..  frames of the level left alone for 10 s, drawing off
//   BM_LevelFrame/win/..   frames while the level's first winning order (from levelsolver --first) plays
//                          out, as the solver plays it
// Frames report p50_us, p99_us and game_x (game seconds per wall second; target 1000 on the heaviest
// level). Each level's frames run twice: first with every target search casting on both sides
// (.../casts_only, the baseline), then as the game runs, whose speedup is against that baseline.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/characters/CharacterBase.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "tools/levelsolver/LevelDriver.h"
#include "tools/levelsolver/ParallelSolve.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string LevelName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Lv_%03d", n);
  return buf;
}

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  std::error_code ec;
  static const std::regex form(R"(Lv_(\d+)\.json)");
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(engine::Assets::Root()) / "LevelsHardData", ec)) {
    std::smatch m;
    const std::string name = e.path().filename().string();
    if (std::regex_match(name, m, form)) out.push_back(std::stoi(m[1].str()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string Output(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string Solver(const std::string& args) {
  return Output(std::string(PT_BINARY_DIR) + "/tools/levelsolver/levelsolver " + args + " 2>/dev/null");
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

// ---- the solver ----

double g_ordersPerSecondOneJob = 0;

void BM_Solver(benchmark::State& state) {
  const int jobs = int(state.range(0));
  static const std::regex orders(R"(\| orders (\d+))");
  long played = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string out = Solver("--jobs " + std::to_string(jobs));
    const double s = Since(t0);
    long n = 0;
    for (std::sregex_iterator it(out.begin(), out.end(), orders), end; it != end; ++it) n += std::stol((*it)[1].str());
    if (n == 0) {
      state.SkipWithError("levelsolver played nothing");
      return;
    }
    state.SetIterationTime(s);
    played += n;
    wall += s;
  }
  const double rate = double(played) / wall;
  state.counters["orders_per_s"] = rate;
  state.counters["orders"] = double(played) / double(state.iterations());
  if (jobs == 1) g_ordersPerSecondOneJob = rate;
  if (g_ordersPerSecondOneJob > 0) state.counters["speedup"] = rate / g_ordersPerSecondOneJob;
}

// ---- level build ----

void ResetGame() {
  game::SingletonRegistry::ResetAll();
  game::Bootstrap::ResetForTests();
  game::SaverData::Reset();
  engine::Preferences::Main().Close();
  game::LevelManager::ResetLinks();
}

// In this process: the game started as `pintower --level N`, its first frame (where the level is built
// from its record and first drawn), then the level rebuilt `warm` times as a replay rebuilds it (from
// the record the registry keeps), each with its next drawn frame. Answers the seconds of each (the first is cold when nothing was built in this process
// before; its frame also starts the scene's other objects).
// rasterCache: a folder the data folder's cache points at (empty: the data folder starts empty).
std::vector<double> Builds(int level, int warm, const std::string& rasterCache) {
  std::vector<double> out;
  char dir[] = "/tmp/level_bench-XXXXXX";
  if (!mkdtemp(dir)) return out;
  std::error_code ec;
  if (!rasterCache.empty()) std::filesystem::create_directory_symlink(rasterCache, std::string(dir) + "/cache", ec);
  {
    engine::Runtime rt;
    engine::RuntimeOptions o;
    o.headless = true;
    o.audio = false;
    o.seed = 7;
    std::string why;
    game::GameOptions go;
    go.dataDir = dir;
    go.level = level;  // as pintower --level N: the level is built on the first frame
    go.onlineServices = false;
    auto built = [] { return game::LevelManager::Instance() && game::LevelManager::Instance()->curLvlGO; };
    if (rt.Init(o, &why) && game::GameApp::Start(rt, go, &why)) {
      for (int i = 0; i <= warm; ++i) {
        const auto t0 = Clock::now();
        if (i > 0) game::LevelManager::Instance()->LoadLevel(level - 1, true, true);
        rt.StepFrames(1);
        for (int k = 0; k < 5 && !built(); ++k) rt.StepFrames(1);
        out.push_back(Since(t0));
        if (!built()) break;
      }
    }
    rt.Shutdown();
  }
  ResetGame();
  std::filesystem::remove(std::string(dir) + "/cache", ec);  // the link, never what it points at
  std::filesystem::remove_all(dir, ec);
  return out;
}

// Builds() in a forked child, so that the first build is the first of its process.
std::vector<double> BuildsInFreshProcess(int level, int warm, const std::string& rasterCache) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::vector<double> t = Builds(level, warm, rasterCache);
    const ssize_t w = write(fds[1], t.data(), t.size() * sizeof(double));
    _exit(w == ssize_t(t.size() * sizeof(double)) ? 0 : 1);
  }
  close(fds[1]);
  std::vector<double> t;
  double v;
  while (read(fds[0], &v, sizeof v) == ssize_t(sizeof v)) t.push_back(v);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return t;
}

void BM_LevelBuild(benchmark::State& state, int level) {
  char cache[] = "/tmp/level_bench-cache-XXXXXX";
  if (!mkdtemp(cache)) {
    state.SkipWithError("no folder for the raster cache");
    return;
  }
  BuildsInFreshProcess(level, 0, cache);  // leaves the rasters a first run would
  std::vector<double> cold, cached, warm;
  for (auto _ : state) {
    const std::vector<double> fresh = BuildsInFreshProcess(level, 0, "");
    const std::vector<double> t = BuildsInFreshProcess(level, 3, cache);
    if (t.empty() || fresh.empty()) {
      state.SkipWithError("the level could not be built");
      break;
    }
    state.SetIterationTime(t[0]);
    cold.push_back(fresh[0]);
    cached.push_back(t[0]);
    warm.insert(warm.end(), t.begin() + 1, t.end());
  }
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  if (cold.empty()) return;
  state.counters["cold_ms"] = Median(cold) * 1e3;
  state.counters["cold_cached_ms"] = Median(cached) * 1e3;
  state.counters["warm_ms"] = Median(warm) * 1e3;
}

// ---- level frames ----

// Each shipped level's first winning order, as levelsolver --first reports it.
const std::map<int, std::vector<tools::SolverAction>>& WinningOrders() {
  static const std::map<int, std::vector<tools::SolverAction>> orders = [] {
    std::map<int, std::vector<tools::SolverAction>> out;
    const std::string text = Solver("--first");
    static const std::regex line(R"(Lv_(\d+): win ([a-z0-9 ]+) \()");
    static const std::regex action(R"((pin|rope|slider)(\d+))");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
      std::vector<tools::SolverAction> order;
      const std::string moves = (*it)[2].str();
      for (std::sregex_iterator a(moves.begin(), moves.end(), action); a != end; ++a) {
        const std::string kind = (*a)[1].str();
        order.push_back({kind == "pin" ? tools::SolverAction::Kind::Pin
                         : kind == "rope" ? tools::SolverAction::Kind::Rope
                                          : tools::SolverAction::Kind::Slider,
                         std::stoi((*a)[2].str())});
      }
      out[std::stoi((*it)[1].str())] = order;
    }
    return out;
  }();
  return orders;
}

// game_x of each level's frames with every target search casting (the baseline arm), by name.
std::map<std::string, double> g_castsOnlySpeed;

void BM_LevelFrame(benchmark::State& state, int level, bool win, bool reachTest) {
  game::CharacterBase::reachTest = reachTest;
  std::vector<tools::SolverAction> order;
  if (win) {
    auto it = WinningOrders().find(level);
    if (it == WinningOrders().end()) {
      state.SkipWithError("levelsolver found no winning order");
      return;
    }
    order = it->second;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    tools::LevelDriver d(level);
    std::string error;
    if (!d.Boot(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const size_t before = frames.size();
    d.TimeFrames(&frames);
    if (!win) {
      d.StepFrames(600);
    } else {
      for (const tools::SolverAction& a : order) {
        d.Act(a);
        d.Settle();
        if (d.Decision() != tools::Outcome::Undecided) break;
      }
      for (int k = 0; k < 600 && d.Decision() == tools::Outcome::Undecided; ++k) d.StepFrames(1);
      if (d.Decision() != tools::Outcome::Win) {
        state.SkipWithError("the winning order did not win");
        return;
      }
    }
    d.TimeFrames(nullptr);
    double sum = 0;
    for (size_t i = before; i < frames.size(); ++i) sum += frames[i];
    state.SetIterationTime(sum);
    d.Shutdown();
  }
  double total = 0;
  for (double f : frames) total += f;
  state.counters["frames"] = double(frames.size()) / double(state.iterations());
  state.counters["p50_us"] = Percentile(frames, 0.5) * 1e6;
  state.counters["p99_us"] = Percentile(frames, 0.99) * 1e6;
  const double speed = total > 0 ? double(frames.size()) * engine::Runtime::kHeadlessFrame / total : 0;
  state.counters["game_x"] = speed;
  const std::string key = std::to_string(level) + (win ? "win" : "idle");
  if (!reachTest) g_castsOnlySpeed[key] = speed;
  if (reachTest && g_castsOnlySpeed.count(key) && g_castsOnlySpeed[key] > 0)
    state.counters["speedup"] = speed / g_castsOnlySpeed[key];
  game::CharacterBase::reachTest = true;
}

// The forking benchmarks come first: children of a process whose game ran already would inherit it.
const bool g_registered = [] {
  benchmark::RegisterBenchmark("BM_Solver", BM_Solver)
      ->ArgName("jobs")
      ->Arg(1)
      ->Arg(tools::AvailableCores())
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  for (int n : ShippedLevels())
    benchmark::RegisterBenchmark(("BM_LevelBuild/" + LevelName(n)).c_str(), BM_LevelBuild, n)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (bool win : {false, true})
    for (int n : ShippedLevels())
      for (bool reachTest : {false, true})
        benchmark::RegisterBenchmark((std::string("BM_LevelFrame/") + (win ? "win/" : "idle/") + LevelName(n) +
                                      (reachTest ? "" : "/casts_only"))
                                         .c_str(),
                                     BM_LevelFrame, n, win, reachTest)
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // the game's boot notes are not results
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
