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
#include "support/SaverStoreFixture.h"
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

class ServicesFixture : public pttest::SaverStoreFixture {
 protected:
  static constexpr int64_t kNow = 1700000000;

  ServicesFixture() : pttest::SaverStoreFixture("pt_services_", kNow) {
    engine::Settings::Clear();
    game::Tracking::SetSink(&sink);
  }

  ~ServicesFixture() override {
    game::Tracking::SetSink(nullptr);
    engine::Settings::Clear();
  }


  engine::Engine engine{engine::EngineOptions{7}};
  RecordingSink sink;
};

}  // namespace services_test
