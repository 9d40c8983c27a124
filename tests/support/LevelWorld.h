#pragma once
// A bare headless world for level-object tests: the runtime (offscreen, silent), physics, the project's
// layer table, fresh singletons, stepped on the fixed clock. Fixtures hold one and add what they need.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/core/SingletonRegistry.h"
#include "game/level/LevelLayers.h"

namespace pttest {

class LevelWorld {
 public:
  // Answers false (with the reason) when the runtime cannot start.
  bool Start(std::string* error) {
    game::SingletonRegistry::ResetAll();
    engine::Physics2D::ResetSettings();
    engine::RuntimeOptions o;
    o.headless = true;
    o.audio = false;
    o.seed = 7;
    if (!runtime.Init(o, error)) return false;
    engine::PhysicsSystem::Install(runtime.engine());
    game::LevelLayers::Install();
    return true;
  }
  void Stop() {
    runtime.Shutdown();
    engine::Physics2D::ResetSettings();
    game::SingletonRegistry::ResetAll();
  }

  void Frames(long n) { runtime.StepFrames(n); }
  void Seconds(double s) { Frames(long(s * 60 + 0.5)); }

  engine::Runtime runtime;
};

}  // namespace pttest
