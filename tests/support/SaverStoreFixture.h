#pragma once
// A test with its own temporary preference database behind SaverData, fresh records and singletons, and a
// fixed clock. Fixtures of the player-data tests derive from it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"

namespace pttest {

class SaverStoreFixture : public ::testing::Test {
 protected:
  SaverStoreFixture(const char* prefix, int64_t clock) {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          (std::string(prefix) + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    game::SaverData::SetStore(&store);
    engine::Device::SetClockOverride(clock);
  }
  ~SaverStoreFixture() override {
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

}  // namespace pttest
