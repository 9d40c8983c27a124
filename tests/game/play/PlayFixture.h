#pragma once
// Levels built from record literals with the real templates (hero, princess, goblins, treasure) on the
// tower floor, played headless through the level manager. Entries are written the way the level tool
// writes them: each template's own record, moved to the wanted point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectInGame.h"
#include "support/LevelHarness.h"

namespace play_test {

using Json = nlohmann::ordered_json;

constexpr float kFloor = -3.18f;  // top of the tower floor, in record coordinates

struct Reports {
  std::vector<game::EventKey::EffectToObject> all;
  std::vector<game::EventKey::DoneAnimationHero> done;
  void On(const game::EventKey::EffectToObject& e) { all.push_back(e); }
  void OnDone(const game::EventKey::DoneAnimationHero& e) { done.push_back(e); }
  size_t Count(game::Condition type, game::Interactive what) const {
    size_t n = 0;
    for (const auto& r : all) n += (r.Type == type && r.Interactive == what) ? 1 : 0;
    return n;
  }
};

class PlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    auto& d = game::EventDispatcher::Instance();
    d.AddListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    d.AddListener<game::EventKey::DoneAnimationHero>(&reports, &Reports::OnDone);
  }
  void TearDown() override {
    auto& d = game::EventDispatcher::Instance();
    d.RemoveListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    d.RemoveListener<game::EventKey::DoneAnimationHero>(&reports, &Reports::OnDone);
  }

  // The template's record at the record point (x, y); y defaults to standing on the floor.
  static Json Entry(const std::string& name, float x, float y) {
    engine::GameObject* go = engine::Resources::Instantiate("ObjectIngame/" + name, {x, y, 0}, {});
    if (!go) return nullptr;
    game::ObjectInGame* o = go->GetComponent<game::ObjectInGame>();
    Json entry = o ? o->ToJsonData() : Json::object();
    engine::DestroyImmediate(go);
    entry["obn"] = name;
    return entry;
  }
  // A character whose feet stand on the floor.
  static Json Standing(const std::string& name, float x, float halfHeight = 0.425f) {
    return Entry(name, x, kFloor + halfHeight + 0.01f);
  }

  // A level of the given condition in the tower frame; arq 0 leaves the hero unreleased.
  bool Load(const std::string& condition, std::vector<Json> objects, int target = 1) {
    Json r = {{"lvn", "1"}, {"cdw", condition}, {"ntg", std::to_string(target)}, {"arq", "0"}, {"dt", "0"},
              {"dat", Json::array()}};
    r["dat"].push_back(Entry("TowerFrame", 0, 0));
    for (Json& o : objects) {
      if (o.is_null()) return false;
      r["dat"].push_back(std::move(o));
    }
    record = r.dump();
    return h.LoadRecord(record);
  }

  // Plays until the level manager decides (EndGame) or the time runs out; answers whether it was won.
  std::optional<bool> PlayOut(double seconds = 15) {
    const long frames = long(seconds * 60);
    h.FramesUntil([&] { return !h.events().endGame.empty(); }, frames);
    if (h.events().endGame.empty()) return std::nullopt;
    return h.events().endGame.back().isWin;
  }

  template <class T>
  T* Find(size_t nth = 0) {
    return h.Find<T>(nth);
  }

  pttest::LevelHarness h;
  Reports reports;
  std::string record;
};

}  // namespace play_test
