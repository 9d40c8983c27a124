#pragma once
// A bare engine (for the main-thread runner), a temporary preference store with fresh records, no
// settings, a fixed clock, and a sink that records every analytics event.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"

namespace services_test {

struct RecordingSink : game::AnalyticsSink {
  struct Event {
    std::string name;
    game::AnalyticsParameters parameters;
  };
  std::vector<Event> events;
  void LogEvent(const std::string& name, const game::AnalyticsParameters& parameters) override {
    events.push_back({name, parameters});
  }
  std::string Param(size_t i, const std::string& key) const {
    for (const auto& [k, v] : events.at(i).parameters)
      if (k == key) return v;
    return "<none>";
  }
};

class ServicesFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kNow = 1700000000;

  ServicesFixture() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("pt_services_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    game::SaverData::SetStore(&store);
    engine::Settings::Clear();
    engine::Device::SetClockOverride(kNow);
    game::Tracking::SetSink(&sink);
  }
  ~ServicesFixture() override {
    game::Tracking::SetSink(nullptr);
    game::SaverData::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Settings::Clear();
    engine::Device::SetClockOverride(std::nullopt);
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::Engine engine{engine::EngineOptions{7}};
  std::filesystem::path dir;
  engine::Preferences store;
  RecordingSink sink;
};

}  // namespace services_test
