#pragma once
// A fresh engine per test, with every game singleton forgotten before and after.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/Logs.h"
#include "game/core/SingletonRegistry.h"

namespace game_test {

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() { game::SingletonRegistry::ResetAll(); }
  ~CoreFixture() override {
    game::Logs::Settings::ObserverLogEnable = false;
    game::Logs::Settings::CoreLogEnable = false;
    game::Logs::Settings::LogEnable = true;
  }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }

  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  engine::Engine engine;
};

}  // namespace game_test
