#pragma once
// A real engine driven at 60 frames a second, and an object to move.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"

namespace tweentest {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Whole frames covering about `seconds` of time.
  void Seconds(double seconds, double dt = kFrame) { Frames(int(std::lround(seconds / dt)), dt); }

  engine::Engine engine{engine::EngineOptions{42}};
  engine::GameObject* go = engine::GameObject::Create("mover");
  engine::Transform& tr = go->transform();
};

}  // namespace tweentest
