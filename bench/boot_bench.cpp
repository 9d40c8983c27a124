// Boot cost, headless, as the game itself starts: Runtime::Init, GameApp::Start and the frames until the
// logo shows (BM_BootToFirstFrame), then on until the home panel is active (BM_BootToHome). The logo
// sequence waits about five seconds of game time; those frames are idle, so BM_BootToHome reports as
// "work_ms" the whole time less the idle frames (their count times the median frame of the run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "engine/platform/Preferences.h"
#include "game/ui/HomePanel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One complete start of the game. The game keeps state in process-wide singletons, so both the
// constructor and the destructor reset it; otherwise a later boot would find what an earlier one
// left and do less work.
struct Boot {
  std::string dir;
  engine::Runtime runtime;
  bool ok = false;

  Boot() {
    game::SingletonRegistry::ResetAll();
    game::Bootstrap::ResetForTests();
    game::SaverData::Reset();
    engine::Preferences::Main().Close();
    // mkdtemp replaces the X's in place, so the string must be modifiable. Each boot gets its own
    // preference folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "pintower-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = 7;
    o.audio = false;
    std::string error;
    if (!runtime.Init(o, &error)) return;
    game::GameOptions go;
    go.dataDir = dir;
    ok = game::GameApp::Start(runtime, go, &error);
  }
  ~Boot() {
    // Called explicitly because the runtime member is destroyed only after this body, when the
    // singletons and the folder are already gone. Preferences are closed before their folder is
    // removed.
    runtime.Shutdown();
    game::SingletonRegistry::ResetAll();
    game::Bootstrap::ResetForTests();
    game::SaverData::Reset();
    engine::Preferences::Main().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

bool HomeShown(engine::Engine& e) { return e.FindObjectOfType<game::HomePanel>() != nullptr; }

void BM_BootToFirstFrame(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    // Lives inside the loop, so the benchmark's time column includes the teardown too.
    Boot boot;
    if (!boot.ok) {
      state.SkipWithError("boot failed");
      break;
    }
    boot.runtime.StepFrames(1);
  }
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BootToHome(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  double work = 0, frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Boot boot;
    if (!boot.ok) {
      state.SkipWithError("boot failed");
      break;
    }
    std::vector<double> each;
    // Gives up after 1200 frames, so a boot that never reaches the panel ends in an error instead
    // of hanging.
    while (!HomeShown(boot.runtime.engine()) && each.size() < 60 * 20) {
      auto f0 = Clock::now();
      boot.runtime.StepFrames(1);
      each.push_back(Ms(Clock::now() - f0));
    }
    // Taken before Boot is destroyed, so work_ms leaves the teardown out, unlike the time column.
    double total = Ms(Clock::now() - t0);
    if (!HomeShown(boot.runtime.engine())) {
      state.SkipWithError("the home panel never showed");
      break;
    }
    std::vector<double> sorted = each;
    // Puts just the median in its place, without a full sort. With 300 frames, a median of 0.1 ms
    // and a total of 80 ms, the work is 80 - 30 = 50 ms.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double idle = sorted[sorted.size() / 2];
    work += total - idle * double(each.size());
    frames += double(each.size());
  }
  // The sums cover the whole run; kAvgIterations divides them by the iteration count.
  state.counters["work_ms"] = benchmark::Counter(work, benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
