// The save after a level result, a purchase or a reward runs on the main thread between two frames:
// all three records in one store transaction, synced to disk. A frame at 60 Hz has 16.7 ms.
//
// BM_SaveProgress times the whole save of a seasoned player's records (and reports frame_share_pct, the
// mean save as a share of one frame); BM_RecordsToJson is the text alone, for comparison in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Preferences.h"
#include "game/data/SaverData.h"

using game::SaverData;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// A player well into the game: many skins, pets, rooms and watch records, a long skip list.
void FillRecords(engine::Preferences& store) {
  SaverData::Reset();
  SaverData::SetStore(&store);
  SaverData::SetCoin(123456);
  SaverData::SetLevelUnlocked(180);
  SaverData::SetIQ(812);
  for (int s = 1; s < 20; ++s) SaverData::BuyHeroSkin(0, s);
  for (int p = 0; p < 8; ++p)
    for (int s = 1; s < 4; ++s) SaverData::BuyPetSkin(p, s);
  for (int r = 0; r < 10; ++r)
    for (int d = 0; d < 6; ++d) {
      SaverData::ChangeRoomData(r, d, d % 3);
      SaverData::WatchAdsRoom(r, d, 1);
    }
  for (int s = 0; s < 20; ++s) SaverData::WatchAdsHero(s);
  for (int g = 0; g < 30; ++g) SaverData::GiftHaveNotGot().push_back(g);
}

struct TempStore {
  std::filesystem::path dir;
  engine::Preferences store;
  TempStore() {
    dir = std::filesystem::temp_directory_path() / ("pt_save_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    store.Open((dir / "prefs.db").string());
    SaverData::SetStore(&store);
  }
  ~TempStore() {
    SaverData::SetStore(nullptr);
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SaveProgress(benchmark::State& state) {
  TempStore temp;
  FillRecords(temp.store);
  double totalMs = 0, worstMs = 0;
  for (auto _ : state) {
    SaverData::SetCoin(SaverData::Coin() + 1);  // a real change each time
    const auto t0 = std::chrono::steady_clock::now();
    if (!SaverData::SaveProgress("reward")) state.SkipWithError("the save failed");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
  }
  const double meanMs = totalMs / double(std::max<int64_t>(state.iterations(), 1));
  state.counters["frame_share_pct"] = 100.0 * meanMs / kFrameMs;
  state.counters["worst_ms"] = worstMs;
  state.counters["player_bytes"] = double(SaverData::Player().ToJsonText().size());
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordsToJson(benchmark::State& state) {
  TempStore temp;
  FillRecords(temp.store);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaverData::Player().ToJsonText());
    benchmark::DoNotOptimize(SaverData::Config().ToJsonText());
    benchmark::DoNotOptimize(SaverData::Setting().ToJsonText());
  }
}
BENCHMARK(BM_RecordsToJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
