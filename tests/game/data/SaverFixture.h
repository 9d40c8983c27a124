#pragma once
// A temporary preference database per test, a fixed clock, and fresh records.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"

namespace game_test {

class SaverFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kNow = 1700000000;

  SaverFixture() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("pt_gamedata_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    game::SaverData::SetStore(&store);
    engine::Device::SetClockOverride(kNow);
  }
  ~SaverFixture() override {
    game::SaverData::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Device::SetClockOverride(std::nullopt);
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  engine::Preferences store;
};

}  // namespace game_test
