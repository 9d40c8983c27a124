#pragma once
// A bare engine (for the repeating timers), a temporary preference store, fresh records and a clock
// that the test moves by hand: Pass(n) advances the clock and the timers together, one second a frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"

namespace lives_test {

class LivesFixture : public ::testing::Test {
 protected:
  static constexpr int64_t T = 1700000000;

  LivesFixture() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("pt_lives_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    game::SaverData::SetStore(&store);
    SetClock(T);
  }
  ~LivesFixture() override {
    game::SaverData::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Device::SetClockOverride(std::nullopt);
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void SetClock(int64_t t) {
    now = t;
    engine::Device::SetClockOverride(t);
  }
  // n seconds of play: the clock and the timers move together.
  void Pass(int n) {
    for (int i = 0; i < n; ++i) {
      SetClock(now + 1);
      engine.Step(1.0);
    }
  }
  // The stored clock as a save from earlier would leave it.
  void Stored(int heart, int64_t reh, int64_t updateHeartTime) {
    auto& p = game::SaverData::Player();
    p.heart = heart;
    p.reh = reh;
    p.updateHeartTime = updateHeartTime;
  }
  game::CountDownManager& Manager() { return *game::CountDownManager::Instance(); }
  game::CountdownTimerUtility& HeartCountdown() { return Manager().Get(game::CountDownKey::Normal_Heart); }

  engine::Engine engine{engine::EngineOptions{7}};
  std::filesystem::path dir;
  engine::Preferences store;
  int64_t now = T;
};

}  // namespace lives_test
