#pragma once
// Record builders for pins and slider bars, and a fixture that plays them in the real level scene.
// Records are written as the game writes them: every scalar as decimal text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/Bar.h"
#include "game/level/PullBar.h"
#include "game/level/SliderBar.h"
#include "support/LevelHarness.h"

namespace pins_test {

using Json = nlohmann::ordered_json;
using engine::Vec2;

inline Json Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return Json(std::string(buf));
}
inline Json Vec(float x, float y, float z = 0) { return Json{{"x", Num(x)}, {"y", Num(y)}, {"z", Num(z)}}; }
inline Json Size(float x, float y) { return Json{{"x", Num(x)}, {"y", Num(y)}}; }

inline Json Base(const std::string& obn, Vec2 pos, float rotZ, bool arq) {
  return Json{{"obn", obn}, {"pos", Vec(pos.x, pos.y)}, {"rot", Vec(0, 0, rotZ)}, {"scl", Vec(1, 1, 1)},
              {"arq", Num(arq ? 1 : 0)}};
}

// A pin with its knob end at `pos`, `length` along its right axis.
struct PinSpec {
  Vec2 pos{0, 1};
  float length = 2;
  float rotZ = 0;
  bool arq = true;
  bool thick = false;
  bool immune = false;
  float scaleX = 1;
};
inline Json Pin(const PinSpec& p) {
  Json r = Base(p.thick ? "PullBarThick" : "PullBar", p.pos, p.rotZ, p.arq);
  r["scl"] = Vec(p.scaleX, 1, 1);
  r["siz"] = Size(p.length, 0.4f);
  r["itk"] = Num(p.thick ? 1 : 0);
  r["iat"] = Num(p.immune ? 1 : 0);
  return r;
}

// A slider whose track starts at `pos` and runs `length` along its right axis; one entry of `bars` per bar
// (angle, length).
struct SliderSpec {
  Vec2 pos{-1.25f, 1};
  float length = 2.5f;
  float rotZ = 0;
  bool arq = true;
  std::vector<std::pair<float, float>> bars{{0, 1.24f}};
  float time = 0.5f;
  bool useSpeed = false;
  float speed = 5;
  std::string obn = "SliderBar";
};
inline Json Slider(const SliderSpec& s) {
  Json r = Base(s.obn, s.pos, s.rotZ, s.arq);
  r["siz"] = Size(s.length, 0.4f);
  r["asb"] = Num(0);
  r["spm"] = Num(s.speed);
  r["tim"] = Num(s.time);
  r["ius"] = Num(s.useSpeed ? 1 : 0);
  Json aes = Json::array(), ses = Json::array();
  for (auto [angle, len] : s.bars) {
    aes.push_back(Num(angle));
    ses.push_back(Size(len, 0.4f));
  }
  r["aes"] = aes;
  r["ses"] = ses;
  return r;
}

inline Json Level(int arq, std::vector<Json> objects) {
  Json dat = Json::array();
  for (auto& o : objects) dat.push_back(std::move(o));
  return Json{{"cdw", "Princess"}, {"ntg", "0"}, {"arq", std::to_string(arq)}, {"dt", "1"}, {"dat", dat}};
}

class PinLevel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }

  // Loads the record and lets every object start.
  void Load(const Json& record) {
    ASSERT_TRUE(h.LoadRecordJson(record));
    h.Frames(2);
    h.events().Clear();
  }
  game::PullBar* PinAt(size_t i) { return h.Find<game::PullBar>(i); }
  game::SliderBar* SliderAt(size_t i) { return h.Find<game::SliderBar>(i); }
  // A record point of the loaded level as a world point.
  static Vec2 W(Vec2 record) { return pttest::LevelHarness::Level(record); }
  static Vec2 Pos(const engine::GameObject* go) { return go->transform().position().xy(); }

  // Press at a record point, move by `drag`, release there.
  void Gesture(Vec2 record, Vec2 drag) {
    h.Press(W(record));
    if (drag.Length() > 0) h.MoveTo(W(record + drag));
    h.Release(W(record + drag));
  }
  size_t Actives() { return h.events().activeObject.size(); }

  pttest::LevelHarness h;
};

inline bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) { return Vec2::Distance(a, b) <= eps; }

}  // namespace pins_test
