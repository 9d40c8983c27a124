// Building a level from its record: the envelope, the object container, and records that are wrong.
#include "tests/game/level/LevelManagerFixture.h"

#include "engine/core/Log.h"
#include "game/level/DecorationInGame.h"
#include "game/level/LevelData.h"
#include "game/level/ObjectInGame.h"

namespace {

using Build = lmtest::LevelManagerTest;

// Checks what the level manager makes of a record, from unreadable text to a proper list of
// objects. Each row of the table must still give an empty level that announces its start, can be
// decided by a report and can be replayed. The other tests look at where the root and its objects
// are placed, how a load replaces the level before it, and how nesting is counted. Records mostly
// go in through h.LoadRecord, and results are read from the manager and the events the harness has
// recorded.
struct BadRecord {
  const char* name;
  std::string record;
  const char* logged;  // a line the build must log ("" for silence)
  int target = 1;
  int activeRequired = 0;
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in ::testing::Test a
// second time beside the fixture's.
class BadRecords : public lmtest::LevelManagerTest, public ::testing::WithParamInterface<BadRecord> {};

// Whatever the record, the level is built (empty if need be), finished and playable.
TEST_P(BadRecords, NeverStopTheGame) {
  const BadRecord& c = GetParam();
  engine::LogCapture log;
  // The index 2 comes from the caller, not the record, so the start event must carry it even when
  // the record is unreadable.
  ASSERT_TRUE(h.LoadRecord(c.record, 2));
  if (*c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << "expected a line with: " << c.logged;
  }
  EXPECT_EQ(h.events().loadGameFinished, 1);
  ASSERT_EQ(h.events().startNewLevel.size(), 1u);
  EXPECT_EQ(h.events().startNewLevel[0].Level, 2);
  EXPECT_EQ(m().Target(), c.target);
  EXPECT_EQ(m().ActiveRequired(), c.activeRequired);
  EXPECT_TRUE(h.Objects().empty());
  // It still plays: a report decides it, a replay rebuilds it.
  lmtest::Report(game::Condition::Hero, game::Interactive::Destroy);
  // A hero's death ends the level whatever it asks for, so one report serves the Princess and the
  // Enemy rows alike.
  EXPECT_TRUE(m().hasFinish);
  h.Replay();
  h.Frames(2);
  EXPECT_NE(h.level(), nullptr);
}

// The outer object and the "dat" list add two levels of their own, so Deep(40) is 42 deep. Its one
// entry is a list, which is why that row expects a skipped entry.
std::string Deep(int depth) { return "{\"dat\":[" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "]}"; }

// "ntg" sets the target only when an Enemy record can be read: "4" gives 4, and "nan" gives 0. The
// other rows expect 1. A fraction is cut, so an "arq" of 2.9 requires 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRecords,
    ::testing::Values(
        BadRecord{"NotJson", "this is not a level", "not JSON"},
        BadRecord{"Truncated", "{\"cdw\":\"Princess\",\"dat\":[{\"obn\":", "not JSON"},
        BadRecord{"Empty", "", "not JSON"},
        BadRecord{"ArrayRecord", "[1,2,3]", "not an object"},
        BadRecord{"DatIsAnObject", "{\"cdw\":\"Princess\",\"dat\":{\"obn\":\"PullBar\"}}", "\"dat\" is not a list"},
        BadRecord{"DatIsText", "{\"dat\":\"PullBar\"}", "\"dat\" is not a list"},
        BadRecord{"EntriesThatAreNotObjects", "{\"dat\":[1,\"x\",null,[],true]}", "is not an object; skipped"},
        BadRecord{"UnknownObject", "{\"dat\":[{\"obn\":\"NoSuchThing\"}]}", "Dont find: NoSuchThing"},
        BadRecord{"NoObjectName", "{\"dat\":[{\"pos\":{\"x\":\"1\"}}]}", "Dont find: "},
        BadRecord{"ObjectNameOutsideTheStore", "{\"dat\":[{\"obn\":\"../../Scenes/Game\"}]}", "Dont find: ../../Scenes/Game"},
        BadRecord{"NanAndHugeScalars", "{\"cdw\":\"Enemy\",\"ntg\":\"nan\",\"arq\":\"1e999\",\"dt\":\"-inf\",\"dat\":[]}", "", 0, 0},
        // As JSON numbers they do not even parse.
        BadRecord{"HugeNumbers", "{\"cdw\":\"Enemy\",\"ntg\":1e999,\"arq\":-1e999,\"dat\":[]}", "not JSON"},
        BadRecord{"ScalarsOfTheWrongType", "{\"cdw\":7,\"ntg\":[3],\"arq\":{\"x\":1},\"dt\":true}", "", 1, 0},
        BadRecord{"NumericTextAndNumbersAlike", "{\"cdw\":\"Enemy\",\"ntg\":\"4\",\"arq\":2.9,\"dat\":[]}", "", 4, 2},
        BadRecord{"DeepNesting", Deep(200000), "nested too deeply"},
        BadRecord{"DeepButAllowed", Deep(40), "is not an object; skipped"}),
    [](const ::testing::TestParamInfo<BadRecord>& i) { return std::string(i.param.name); });

TEST_F(Build, TheRootIsNamedAfterItsAssetAndPlacedBelowTheOrigin) {
  ASSERT_TRUE(h.LoadRecord(lmtest::Envelope("Chest", 0, 1, 1)));
  engine::GameObject* root = h.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Lv_record");
  const engine::Vec3 p = root->transform().position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, -0.42f);
  EXPECT_EQ(m().Condition(), game::Condition::Chest);
  EXPECT_EQ(m().LevelGo(), root);
  // The container is made once and sits at the root's origin.
  engine::GameObject* container = h.level()->ObjectContainer();
  EXPECT_EQ(container, h.level()->ObjectContainer());
  EXPECT_EQ(container->transform().parent(), &root->transform());
  EXPECT_FLOAT_EQ(container->transform().localPosition().y, 0);
}

TEST_F(Build, ALoadReplacesThePreviousLevelAtOnce) {
  ASSERT_TRUE(h.LoadRecord(lmtest::Envelope("Princess")));
  // A Handle turns false once its object is destroyed. No frame is run between the second load and
  // the check, so the old root must go during the load itself.
  engine::Handle<engine::GameObject> first(h.root());
  ASSERT_TRUE(h.LoadRecord(lmtest::Envelope("Enemy", 2), 3));
  EXPECT_FALSE(first);
  EXPECT_EQ(m().CurrentLevel(), 3);
  EXPECT_EQ(game::SaverData::Level(), 3);
  EXPECT_EQ(m().Target(), 2);
  // A replay rebuilds the same record.
  h.Replay();
  EXPECT_EQ(m().Condition(), game::Condition::Enemy);
  EXPECT_EQ(m().CurrentLevel(), 3);
}

TEST_F(Build, TargetReportsFindARunningLevelTheManagerDidNotBuild) {
  // Clear leaves the manager without a level, so the report below can only be decided if the
  // manager looks up the one built here.
  m().Clear();
  game::LevelData* fixture = h.BuildAtOrigin("{\"cdw\":\"Coin\",\"dat\":[]}");
  ASSERT_NE(fixture, nullptr);
  lmtest::Report(game::Condition::Coin, game::Interactive::Rescure);
  EXPECT_EQ(m().curLvlGO.Get(), fixture);
  EXPECT_TRUE(m().hasFinish);
}

TEST_F(Build, ObjectsArePlacedInRecordOrderUnderTheContainerAndDecorationsAreLeftOut) {
  engine::LogCapture log;
  ASSERT_TRUE(h.LoadRecord(R"({"cdw":"Princess","dat":[
      {"obn":"Wall","pos":{"x":"1","y":"2","z":"0"}},
      {"obn":"Banner","pos":{"x":"0","y":"0","z":"0"}},
      {"obn":"NoSuchThing"},
      {"obn":"Wall","pos":{"x":"-1","y":"-1","z":"0"},"rot":{"z":"90"}}]})"));
  EXPECT_TRUE(log.Contains("Dont find: NoSuchThing"));
  auto objects = h.Objects();
  // Four entries give two objects: "Banner" is a decoration and is left out, and the unknown name
  // is only logged.
  ASSERT_EQ(objects.size(), 2u);
  for (engine::GameObject* go : objects) {
    EXPECT_EQ(go->name(), "Wall");
    EXPECT_NE(go->GetComponent<game::ObjectInGame>(), nullptr);
  }
  // Read while the level was at the origin, then moved with it.
  EXPECT_NEAR(objects[0]->transform().position().x, 1, 1e-4);
  // The root's offset shows in the world position: 2 - 0.42 is 1.58.
  EXPECT_NEAR(objects[0]->transform().position().y, 2 - 0.42, 1e-4);
  EXPECT_NEAR(objects[1]->transform().position().y, -1 - 0.42, 1e-4);
  EXPECT_NEAR(objects[1]->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_TRUE(h.FindAll<game::DecorationInGame>().empty());
  EXPECT_EQ(engine::Engine::Get().FindObjectOfType<game::DecorationInGame>(true), nullptr);
}

TEST(LevelDataDepth, CountsBracketsOutsideStrings) {
  EXPECT_EQ(game::LevelData::NestingDepth(""), 0);
  EXPECT_EQ(game::LevelData::NestingDepth("{\"a\":[1,{\"b\":[]}]}"), 4);
  // The inner brackets are text, and the escaped quote does not end it, so only the outer brace
  // counts.
  EXPECT_EQ(game::LevelData::NestingDepth("{\"a\":\"[[[[\\\"[[[\"}"), 1);
  // Closing brackets without a partner do not take the depth below zero, so the brace still counts
  // as 1.
  EXPECT_EQ(game::LevelData::NestingDepth("]]]]{"), 1);
}

}  // namespace
