/*
 * Boots a level world in which tests build objects from JSON text, move them with a simulated
 * pointer and compare the records they write. Set-up starts the world before it creates the camera
 * and adds the listener, and tear-down removes that listener before the world stops. A swipe goes
 * from world points through the camera to screen points, and one frame runs after each injected
 * input so that objects can react to it. The record comparison stands apart from the world and
 * treats a number and its text form as equal.
 */
#pragma once
// A headless engine with physics, input, a 6-unit-wide camera and the project's layers, for the level
// object tests; plus builders for inline templates and a pointer that swipes at world points.
#include <gtest/gtest.h>

#include "support/LevelWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SingletonRegistry.h"
#include "game/level/LevelLayers.h"
#include "game/level/ObjectInGame.h"

namespace objects_test {

using game::JsonRecord;

// Counts ActiveObject reports.
struct ActiveCounter {
  int count = 0;
  std::vector<engine::GameObject*> objects;
  void On(const game::EventKey::ActiveObject& e) {
    ++count;
    // Stored as plain pointers that own nothing, so they are good for comparing with an object
    // that is still alive.
    objects.push_back(e.ObjActived.Get());
  }
};

class ObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown.
    ASSERT_TRUE(world.Start(&error)) << error;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height. Half the width is 3, so on a 540 by 960
    // screen the half height is 3 * 960 / 540, about 5.33.
    camera->orthographicSize = 3.0f * 960 / 540;  // 6 units across
    game::EventDispatcher::Instance().AddListener<game::EventKey::ActiveObject>(&actives, &ActiveCounter::On);
  }
  void TearDown() override {
    // The dispatcher was given a pointer to a member of this fixture, so it has to be removed
    // before the fixture is destroyed.
    game::EventDispatcher::Instance().RemoveListener<game::EventKey::ActiveObject>(&actives, &ActiveCounter::On);
    world.Stop();
  }

  void Frames(long n) { world.Frames(n); }
  void Seconds(double s) { world.Seconds(s); }

  // An object tree from an inline template.
  engine::GameObject* Build(const std::string& templateText) {
    engine::GameObject* go = engine::Resources::InstantiateJson(nlohmann::json::parse(templateText), "test");
    // GoogleTest's ASSERT macros need a function that returns void, so this only records the
    // failure. Callers must check for null themselves.
    EXPECT_NE(go, nullptr) << templateText;
    return go;
  }
  template <class T>
  T* BuildKind(const std::string& templateText) {
    engine::GameObject* go = Build(templateText);
    T* t = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr);
    return t;
  }

  // Pointer 0 at world points: down, moves in `steps` frames, up.
  engine::Vec2 Screen(engine::Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}); }
  void Down(engine::Vec2 w) {
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, Screen(w)});
    Frames(1);
  }
  void MoveTo(engine::Vec2 w) {
    engine::Input::Inject({engine::PointerInput::Kind::Move, 0, Screen(w)});
    Frames(1);
  }
  void Up(engine::Vec2 w) {
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, Screen(w)});
    Frames(1);
  }
  void Swipe(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    Down(from);
    // With six steps the moves land at 1/6, 2/6 and so on up to 6/6, so the pointer is already at
    // the end point when it is lifted.
    for (int i = 1; i <= steps; ++i) MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
    Up(to);
  }

  pttest::LevelWorld world;
  // Refers into the world member, so it must stay declared after it.
  engine::Runtime& runtime = world.runtime;
  engine::Camera* camera = nullptr;
  ActiveCounter actives;
};

// Accepts a JSON number or a text that is a number from start to end. The output may be written
// even when the result is false, so use it only after true.
inline bool AsNumber(const JsonRecord& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
    return true;
  }
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // For an empty text strtod stops at the terminator straight away, so the end check alone would
  // accept it as 0.
  return !s.empty() && end && *end == 0;
}

// Same keys and values; numbers (or numeric text) compared as numbers.
inline ::testing::AssertionResult SameRecord(const JsonRecord& want, const JsonRecord& got,
                                             const std::string& at = "record") {
  double a = 0, b = 0;
  // Comes before the type check, so that "1" and 1 match although one is text and the other a
  // number.
  if (AsNumber(want, a) && AsNumber(got, b)) {
    // The tolerance grows with the wanted value but never falls below 1e-4: a wanted 40 allows a
    // difference of 0.004, and 0.1 allows 0.0001.
    if (std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(a))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << want.dump() << " != " << got.dump();
  }
  if (want.type() != got.type())
    return ::testing::AssertionFailure() << at << ": " << want.dump() << " != " << got.dump();
  if (want.is_object()) {
    for (auto it = want.begin(); it != want.end(); ++it) {
      if (!got.contains(it.key())) return ::testing::AssertionFailure() << at << ": key " << it.key() << " missing";
      // The path grows on the way down, so a failure names its place, such as record.pos.x.
      auto r = SameRecord(it.value(), got.at(it.key()), at + "." + it.key());
      if (!r) return r;
    }
    // The first loop finds missing keys and this one finds extra ones, so key order does not
    // matter. Array entries, by contrast, are compared in order.
    for (auto it = got.begin(); it != got.end(); ++it)
      if (!want.contains(it.key())) return ::testing::AssertionFailure() << at << ": extra key " << it.key();
    return ::testing::AssertionSuccess();
  }
  if (want.is_array()) {
    if (want.size() != got.size())
      return ::testing::AssertionFailure() << at << ": " << want.size() << " entries, got " << got.size();
    for (size_t i = 0; i < want.size(); ++i) {
      auto r = SameRecord(want[i], got[i], at + "[" + std::to_string(i) + "]");
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (want == got) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << at << ": " << want.dump() << " != " << got.dump();
}

}  // namespace objects_test
