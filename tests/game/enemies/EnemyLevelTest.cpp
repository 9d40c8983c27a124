// Enemies and the princess placed by a level record in the real level scene: the loader builds them
// from their templates, they act once the level is built, and the level manager decides from their
// reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LevelHarness.h"

#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/data/SaverData.h"
#include "game/level/IHit.h"
#include "game/level/ObjectInGame.h"
#include "engine/resources/Resources.h"

namespace enemies_test {
namespace {

// The record the level tool would write for a template placed at x, y (every size and scale included).
nlohmann::ordered_json Obj(const char* obn, float x, float y) {
  engine::GameObject* go = engine::Resources::Instantiate(std::string("ObjectIngame/") + obn, {x, y, 0}, {});
  EXPECT_NE(go, nullptr) << obn;
  if (!go) return {};
  nlohmann::ordered_json record = go->GetComponent<game::ObjectInGame>()->ToJsonData();
  record["obn"] = obn;
  engine::DestroyImmediate(go);
  return record;
}

// A floor (two walls end to end, top at -0.75) with the given objects on it.
std::string Record(const char* cdw, int ntg, std::vector<nlohmann::ordered_json> objects) {
  nlohmann::ordered_json level = {{"cdw", cdw}, {"ntg", std::to_string(ntg)}, {"arq", "0"}, {"dt", "0"}};
  nlohmann::ordered_json dat = nlohmann::ordered_json::array({Obj("Wall", -1.5f, -1), Obj("Wall", 1.5f, -1)});
  for (auto& o : objects) dat.push_back(std::move(o));
  level["dat"] = std::move(dat);
  return level.dump();
}

class EnemyLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    game::SaverData::SetLevelUnlocked(10);
  }
  pttest::LevelHarness h;
};

TEST_F(EnemyLevel, AStrongerGoblinKillsThePrincessAndTheLevelIsLost) {
  // The walls are 0.5 thick around y = -1: feet at -0.75.
  ASSERT_TRUE(h.LoadRecord(Record("Princess", 0, {Obj("Golbin", -1, -0.325f), Obj("Princess", 1, -0.35f)}), 3));
  auto* golbin = h.Find<game::GolbinBase>();
  auto* princess = h.Find<game::PrincessBase>();
  ASSERT_NE(golbin, nullptr);
  ASSERT_NE(princess, nullptr);
  h.Seconds(3);
  EXPECT_TRUE(princess->IsDead());
  EXPECT_FALSE(golbin->IsDead());
  ASSERT_EQ(h.events().endGame.size(), 1u);
  EXPECT_FALSE(h.events().endGame[0].isWin);
}

TEST_F(EnemyLevel, EnemyDeathsCountTowardsAnEnemyLevel) {
  nlohmann::ordered_json golbinRecord = Obj("Golbin", -1, -0.325f);
  golbinRecord["udc"] = "1";
  ASSERT_TRUE(h.LoadRecord(Record("Enemy", 2, {golbinRecord, Obj("Bug", 1, -0.55f)}), 3));
  auto* golbin = h.Find<game::GolbinBase>();
  ASSERT_NE(golbin, nullptr);
  EXPECT_TRUE(golbin->GMove()->UpdateCheck());  // the record's "udc"
  h.Seconds(0.5);
  ASSERT_TRUE(h.events().endGame.empty());
  golbin->GetComponent<game::IHit>()->OnHit();
  h.Seconds(1.5);
  // One enemy of two: not yet won.
  EXPECT_TRUE(h.events().endGame.empty());
  h.Find<game::BugBase>()->GetComponent<game::IHit>()->OnHit();
  h.Seconds(1.5);
  ASSERT_EQ(h.events().endGame.size(), 1u);
  EXPECT_TRUE(h.events().endGame[0].isWin);
}

}  // namespace
}  // namespace enemies_test
