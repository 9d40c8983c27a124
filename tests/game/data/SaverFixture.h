#pragma once
// A temporary preference database per test, a fixed clock, and fresh records.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "support/SaverStoreFixture.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"

namespace game_test {

class SaverFixture : public pttest::SaverStoreFixture {
 protected:
  static constexpr int64_t kNow = 1700000000;

  SaverFixture() : pttest::SaverStoreFixture("pt_gamedata_", kNow) {
  }



};

}  // namespace game_test
