#pragma once
// A fresh engine (the registry is a scene service), fresh saved records in a temporary store, an empty
// resource cache, and, on request, a temporary asset folder to author level assets and pictures in.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/LevelHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"

namespace registry_test {

class RegistryFixture : public ::testing::Test {
 protected:
  RegistryFixture() : realRoot(engine::Assets::Root()) {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("pt_registry_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
    EXPECT_TRUE(store.Open((dir / "prefs.db").string()));
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    game::SaverData::SetStore(&store);
    engine::Device::SetClockOverride(1700000000);
    engine::Resources::ClearCache();
  }
  ~RegistryFixture() override {
    game::SingletonRegistry::ResetAll();
    game::SaverData::Reset();
    engine::Device::SetClockOverride(std::nullopt);
    engine::Assets::SetRoot(realRoot);
    engine::Resources::ClearCache();
    store.Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  game::ResourcesControlData& Registry() { return *game::ResourcesControlData::Instance(); }

  // The registry reads from the temporary folder from now on.
  void UseTempAssets() {
    engine::Assets::SetRoot((dir / "assets").string());
    engine::Resources::ClearCache();
  }
  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = dir / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void RemoveAsset(const std::string& path) { std::filesystem::remove(dir / "assets" / path); }
  // Level asset number index + 1, holding the record text.
  void WriteLevelRecord(int index, const std::string& record) {
    game::LevelHardData asset;
    asset.InputData(record);
    WriteAsset(game::ResourcesControlData::LevelPath(index) + ".json", asset.ToJsonText());
  }
  void WriteLevel(int index, const std::string& cdw = "Enemy") {
    WriteLevelRecord(index, "{\"cdw\":\"" + cdw + "\",\"ntg\":" + std::to_string(index) + ",\"arq\":1,\"dt\":1,\"dat\":[]}");
  }
  void WriteLevels(int count) {
    for (int i = 0; i < count; ++i) WriteLevel(i);
  }

  std::string realRoot;
  std::filesystem::path dir;
  engine::Preferences store;
  engine::Engine engine;
};

}  // namespace registry_test
