// Pictures of the hazards at work, written to the build folder (hazard_*.png) for a look by eye; each
// case also checks the moment it shows.
#include <string>

#include <nlohmann/json.hpp>

#include "HazardFixture.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/BearTrap.h"
#include "game/hazards/DragonHead.h"
#include "game/hazards/EnviromentEffect.h"
#include "game/hazards/Mine.h"
#include "game/hazards/Portal.h"

namespace hazards_test {
namespace {

using game::JsonRecord;

// Builds small levels as JSON in code, loads them through the harness, runs simulated time to a
// chosen moment, checks the state and saves a picture. Obj writes the keys that the objects share,
// Character and WallAt add their own through it, and Load wraps the result in a level record. The
// waits are tuned to the positions in each record, so moving an object can mean changing the time
// too. A failed ASSERT leaves the case before its picture is written.
JsonRecord Obj(const std::string& name, float x, float y, JsonRecord extra = JsonRecord::object(), float rotY = 0) {
  JsonRecord o = {{"obn", name},
                  {"pos", {{"x", std::to_string(x)}, {"y", std::to_string(y)}, {"z", "0"}}},
                  {"rot", {{"x", "0"}, {"y", std::to_string(rotY)}, {"z", "0"}}},
                  {"scl", {{"x", "1"}, {"y", "1"}, {"z", "1"}}},
                  {"arq", "0"}};
  // Copied last, so a key in extra replaces the shared one of the same name.
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

// The height is fixed: a box 0.85 high centred at -2.745 has its foot at -3.17, the height at
// which the bear trap is placed.
JsonRecord Character(const std::string& name, float x, float rotY = 0) {
  return Obj(name, x, -2.745f,
             JsonRecord::parse(R"({"cjp":"0","ckd":"0","ojs":"0","udc":"0","ofs":{"x":"0","y":"0"},)"
                               R"("siz":{"x":"0.5","y":"0.85"},"bcd":[{"ofs":{"x":"0","y":"0"},"siz":{"x":"0.6","y":"0.85"}}]})"),
             rotY);
}

JsonRecord WallAt(float x, float y, float w, float h) {
  // One pair of strings fills the size under both bcd and spt, so the two cannot drift apart.
  std::string sw = std::to_string(w), sh = std::to_string(h);
  return Obj("Wall", x, y,
             JsonRecord::parse(R"({"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":")" + sw + R"(","y":")" + sh +
                               R"("},"eab":"1"},"spt":{"siz":{"x":")" + sw + R"(","y":")" + sh +
                               R"("},"lio":"Default","iil":"2"}})"));
}

class Shots : public HazardFixture {
 protected:
  bool Load(std::vector<JsonRecord> objects) {
    JsonRecord level = {{"lvn", "40"}, {"cdw", "Other"}, {"ntg", "1"}, {"arq", "5"}, {"dt", "2"}};
    level["dat"] = JsonRecord::array();
    // The tower frame goes in ahead of the case's own objects, so callers list only what they add.
    level["dat"].push_back(Obj("TowerFrame", 0, 0));
    for (auto& o : objects) level["dat"].push_back(o);
    return h.LoadRecordJson(level);
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(h.game().Screenshot(std::string(PT_BINARY_DIR) + "/hazard_" + name + ".png"));
  }
};

TEST_F(Shots, FlameShortenedByAWall) {
  ASSERT_TRUE(Load({Obj("DragonHead", -2.1f, -2.6f), WallAt(0, -2.4f, 0.5f, 1.5f), Character("Golbin", -0.9f, 180)}));
  h.Seconds(2.6);
  auto* head = h.Find<game::DragonHead>();
  ASSERT_TRUE(head && head->isActive);
  // The wall is 0.5 wide and centred at 0, so its near face is at -0.25, which is 1.85 from the
  // head at -2.1. A flame that went through would reach past 2.
  EXPECT_LT(head->reach(), 2.0f);
  Shot("flame_wall");
}

TEST_F(Shots, ArrowsStuckInAGoblin) {
  ASSERT_TRUE(Load({Obj("ArrowTrap", -2.2f, -2.6f, JsonRecord::parse(R"({"irg":"1"})")), Character("Golbin", 1.0f, 180)}));
  h.Seconds(0.4);
  auto* trap = h.Find<game::ArrowTrap>();
  ASSERT_TRUE(trap);
  ASSERT_TRUE(trap->wasFire);
  // The shot must be off by 0.4 s; the extra 0.1 s gives the arrows time to cross towards the
  // goblin.
  h.Seconds(0.1);
  Shot("arrows_goblin");
}

TEST_F(Shots, ShutBearTrap) {
  ASSERT_TRUE(Load({Obj("BearTrap", 0.0f, -3.17f), Character("Golbin", 0.05f, 180)}));
  h.Seconds(0.8);
  auto* trap = h.Find<game::BearTrap>();
  ASSERT_TRUE(trap && trap->isActive);
  Shot("bear_trap");
}

TEST_F(Shots, Blast) {
  ASSERT_TRUE(Load({Obj("Mine", 0.0f, -2.9f), Character("Golbin", 1.0f, 180)}));
  h.Seconds(1.2);
  auto* mine = h.Find<game::Mine>();
  ASSERT_TRUE(mine);
  // Set off by hand, so the picture comes a known six frames after the blast starts, whatever the
  // goblin does.
  mine->OnHit();
  h.Frames(6);
  Shot("blast");
}

TEST_F(Shots, PortalMidTransit) {
  ASSERT_TRUE(Load({Obj("Portal", 0, -2.7f,
                        JsonRecord::parse(R"({"pt1":{"pos":{"x":"-1.2","y":"-2.7"},"scl":{"x":"1","y":"1","z":"1"}},)"
                                          R"("pt2":{"pos":{"x":"1.6","y":"1.5"},"scl":{"x":"1","y":"1","z":"1"}}})")),
                    Character("Hero", -1.2f)}));
  h.Seconds(0.7);
  auto* portal = h.Find<game::Portal>();
  ASSERT_TRUE(portal);
  ASSERT_EQ(portal->objectJustChange.size(), 1u);
  auto* hero = portal->objectJustChange[0].Get();
  ASSERT_TRUE(hero);
  // The record gives the hero a scale of 1, so a value between 0.3 and 0.9 catches it partway
  // through the change.
  const float s = hero->transform().localScale().y;
  EXPECT_GT(s, 0.3f);
  EXPECT_LT(s, 0.9f) << "shrinking into the near end";
  Shot("portal_transit");
}

// The set piece at 40 and the next block's first level, played one after the other: the room behind
// the tower changes with the block.
TEST_F(Shots, Levels40And41StandOnDifferentBackgrounds) {
  ASSERT_TRUE(h.LoadLevel(40));
  h.Seconds(0.5);
  game::EnviromentEffect* fx = game::EnviromentEffect::HasInstance() ? game::EnviromentEffect::Instance() : nullptr;
  ASSERT_NE(fx, nullptr);
  // Copied before the second load, because the same effect object is read again afterwards.
  const int at40 = fx->currentBackground;
  Shot("level40");
  ASSERT_TRUE(h.LoadLevel(41));
  h.Seconds(0.5);
  EXPECT_NE(fx->currentBackground, at40);
  Shot("level41");
}

}  // namespace
}  // namespace hazards_test
