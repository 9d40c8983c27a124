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
#include "support/SaverStoreFixture.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"

namespace lives_test {

class LivesFixture : public pttest::SaverStoreFixture {
 protected:
  static constexpr int64_t T = 1700000000;

  LivesFixture() : pttest::SaverStoreFixture("pt_lives_", T) {
    SetClock(T);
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
  int64_t now = T;
};

}  // namespace lives_test
