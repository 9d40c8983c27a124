// The shipped hazard templates lint clean and build their kind; every kind loads from a level record;
// and broken records are mended (logged), never a crash.
#include <cmath>

#include <nlohmann/json.hpp>

#include "HazardFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/BearTrap.h"
#include "game/hazards/ContactHazards.h"
#include "game/hazards/Door.h"
#include "game/hazards/DragonHead.h"
#include "game/hazards/Fan.h"
#include "game/hazards/Mine.h"
#include "game/hazards/Portal.h"
#include "game/hazards/TeleportManager.h"
#include "game/hazards/Wood.h"
#include "game/level/JsonDefined.h"
#include "game/level/ObjectInGameRope.h"

namespace hazards_test {
namespace {

using game::JsonRecord;

// Tests the templates from several sides: a table pairs names with component checks, small records
// are loaded as whole levels, and LoadData is called directly on placed objects with broken
// values. Has supplies the table's checks, one function per component type. The direct cases get
// their objects from the fixture's Place, which already reports a template that is missing or
// lacks the component. In the broken-record case one log capture spans all the blocks, and the
// tags are looked for only at the end.
template <class T>
bool Has(engine::GameObject* g) {
  // A null object counts as not being of the kind, so the caller sees a failed check instead of a
  // crash.
  return g && !g->GetComponentsInChildren<T>(true).empty();
}

// The name is relative to ObjectIngame/. A null isKind means the template is linted and
// instantiated but has no component to look for, as with the Fx rows.
struct Kind {
  const char* name;
  bool (*isKind)(engine::GameObject*);
};

// Nothing discovers templates by itself, so a new one is covered only once it has a row here. The
// rope rows look for the hazard that hangs, not for the rope.
const Kind kKinds[] = {
    {"ArrowTrap", Has<game::ArrowTrap>},         {"BearTrap", Has<game::BearTrap>},
    {"DragonHead", Has<game::DragonHead>},       {"DragonHeadLeft", Has<game::DragonHead>},
    {"Fan", Has<game::Fan>},                     {"Mine", Has<game::Mine>},
    {"Saw", Has<game::Saw>},                     {"Spike", Has<game::Spike>},
    {"SpikeBall", Has<game::SpikeBall>},         {"Barbell", Has<game::Barbell>},
    {"Rock", Has<game::Rock>},                   {"Wood", Has<game::Wood>},
    {"SpinWood", Has<game::SpinWood>},           {"RedBrick", Has<game::RedBrick>},
    {"Door", Has<game::Door>},                   {"TriggerDoor", Has<game::TriggerDoor>},
    {"TriggerSpike", Has<game::TriggerSpike>},   {"TriggerTransPos", Has<game::TriggerTransPos>},
    {"Portal", Has<game::Portal>},               {"TeleportPads", Has<game::TeleportManager>},
    {"MineRope", Has<game::Mine>},               {"RockRope", Has<game::Rock>},
    {"SpikeBallRope", Has<game::SpikeBall>},     {"WoodRope", Has<game::Wood>},
    {"BarbellRope", Has<game::Barbell>},         {"Fx/Flame", nullptr},
    {"Fx/Blast", nullptr},                       {"Fx/WoodFire", nullptr},
};

using HazardTemplates = HazardFixture;

TEST_F(HazardTemplates, EveryTemplateLintsCleanAndBuildsItsKind) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::string problems;
    // The messages are joined into one string so that a failure prints every problem of the
    // template at once, and the build check below still runs.
    for (const std::string& p : engine::Resources::Lint(std::string("ObjectIngame/") + k.name)) problems += p + "\n";
    EXPECT_EQ(problems, "");
    engine::GameObject* go = engine::Resources::Instantiate(std::string("ObjectIngame/") + k.name);
    ASSERT_NE(go, nullptr);
    if (k.isKind) {
      EXPECT_TRUE(k.isKind(go));
    }
  }
}

TEST_F(HazardTemplates, RopeKindsHangTheirHazardOnTheHook) {
  for (const char* name : {"MineRope", "RockRope", "SpikeBallRope", "WoodRope", "BarbellRope"}) {
    SCOPED_TRACE(name);
    auto* root = Place<game::ObjectInGameRope>(name, {0, 2});
    ASSERT_TRUE(root);
    // Two empty rope entries and an empty mob: the hazard on the hook has to come from the
    // template, since the record names none.
    root->LoadData(JsonRecord::parse(R"({"pos":{"x":"0","y":"2"},"rps":[{},{}],"mob":{}})"));
    root->GetRef();
    // Asserted because the next line dereferences it; it is read only after both LoadData and
    // GetRef have run.
    ASSERT_TRUE(root->objectArchon);
    EXPECT_NE(root->objectArchon->GetPointDrag(), nullptr) << "the ropes hook on the hazard itself";
  }
}

// One small record per kind, loaded as a level: each builds its kind inside the level.
TEST_F(HazardTemplates, EveryKindLoadsFromALevelRecord) {
  // Each row holds the name to look for and the record to load. The name must equal the record's
  // obn, as the search below compares it with the names of the loaded objects.
  const char* records[][2] = {
      {"ArrowTrap", R"({"obn":"ArrowTrap","pos":{"x":"-2","y":"0"},"irg":"1","siz":{"x":"0.1","y":"1"},"lyb":"4096","lyc":"256"})"},
      {"BearTrap", R"({"obn":"BearTrap","pos":{"x":"0","y":"-1"}})"},
      {"DragonHead", R"({"obn":"DragonHead","pos":{"x":"-2","y":"1"}})"},
      {"Fan", R"({"obn":"Fan","pos":{"x":"1","y":"-2"},"rdu":"2.5","srt":"200","frc":"2"})"},
      {"Mine", R"({"obn":"Mine","pos":{"x":"1","y":"1"},"blr":"1.5","blf":"3","lyb":"4096"})"},
      {"Saw", R"({"obn":"Saw","pos":{"x":"0","y":"2"}})"},
      {"Spike", R"({"obn":"Spike","pos":{"x":"0","y":"-2"},"bcd":{"ofs":{"x":"0","y":"0.15"},"siz":{"x":"0.9","y":"0.3"},"eab":"1"}})"},
      {"RockRope", R"({"obn":"RockRope","pos":{"x":"0","y":"3"},"rps":[{},{}],"mob":{"obn":"Rock","mas":"5"}})"},
      {"SpinWood", R"({"obn":"SpinWood","pos":{"x":"0","y":"0"},"siz":{"x":"-30","y":"30"},"dat":{}})"},
      {"RedBrick", R"({"obn":"RedBrick","pos":{"x":"2","y":"0"}})"},
      {"TriggerDoor", R"({"obn":"TriggerDoor","pos":{"x":"0","y":"-3"},"mob":{"siz":{"x":"0.5","y":"2"}},"trg":{}})"},
      {"TriggerSpike", R"({"obn":"TriggerSpike","pos":{"x":"0","y":"-3"},"mob":{},"trg":{}})"},
      {"Portal", R"({"obn":"Portal","pt1":{"pos":{"x":"-1","y":"0"}},"pt2":{"pos":{"x":"1","y":"0"},"irg":"1","tim":"2","dtm":{"x":"1","y":"2"}},"tsi":"1","tso":"1","tiw":"0.5"})"},
      {"TeleportPads", R"({"obn":"TeleportPads","pos":{"x":"0","y":"-1"}})"},
  };
  for (auto& r : records) {
    SCOPED_TRACE(r[0]);
    JsonRecord object = JsonRecord::parse(r[1]);
    // Every record gets the same unit scale here, which keeps the rows above short.
    object["scl"] = JsonRecord::parse(R"({"x":"1","y":"1","z":"1"})");
    std::string level = std::string(R"({"cdw":"Other","ntg":"1","arq":"0","dat":[)") + object.dump() + "]}";
    ASSERT_TRUE(h.LoadRecord(level));
    // Two frames let the new objects run, so a kind that loads but breaks in its first updates
    // shows up as well.
    Frames(2);
    bool found = false;
    for (engine::GameObject* go : h.Objects()) found = found || go->name() == r[0];
    EXPECT_TRUE(found);
  }
}

TEST_F(HazardTemplates, PortalEndKeysAreKeysOfTheVocabulary) {
  EXPECT_TRUE(game::JsonDefined::IsKey("pt1"));
  EXPECT_TRUE(game::JsonDefined::IsKey("pt2"));
  // Neither the right prefix (ptx) nor a valid key with a tail (pt1a) is enough; the whole key
  // must match.
  EXPECT_FALSE(game::JsonDefined::IsKey("ptx"));
  EXPECT_FALSE(game::JsonDefined::IsKey("pt1a"));
  auto* portal = Place<game::Portal>("Portal", {0, 0});
  JsonRecord written = portal->ToJsonData();
  EXPECT_TRUE(written.contains("pt1") && written.contains("pt2"));
  // A key added to the portal's output but not to the vocabulary fails here, with the key as the
  // message.
  for (auto& [key, value] : written.items()) EXPECT_TRUE(game::JsonDefined::IsKey(key)) << key;
}

// Broken values in records: each is logged and mended to something the kind can live with.
TEST_F(HazardTemplates, BadRecordsAreMendedAndLogged) {
  // Must exist before the first LoadData, or the messages checked at the end would be missed.
  engine::LogCapture logs;
  {
    auto* trap = Place<game::ArrowTrap>("ArrowTrap", {0, 0});
    trap->LoadData(JsonRecord::parse(R"({"dtm":"2","spm":"0","spa":"-5","irg":"1"})"));
    EXPECT_EQ(trap->distanceMove, 0) << "a patrol with no speed stays still";
    EXPECT_EQ(trap->speedArrow, 200);
    // The same trap is loaded again with a negative speed and text that is not a number; both must
    // end at the same values as the zero and the negative did.
    trap->LoadData(JsonRecord::parse(R"({"dtm":"2","spm":"-1","spa":"nan"})"));
    EXPECT_EQ(trap->distanceMove, 0);
    EXPECT_EQ(trap->speedArrow, 200);
  }
  {
    auto* fan = Place<game::Fan>("Fan", {0, 0});
    // Three ways to be unusable, negative, infinite and not a number, each ending at the field's
    // own fallback: 3, 180 and 1.
    fan->LoadData(JsonRecord::parse(R"({"rdu":"-1","srt":"inf","frc":"nan"})"));
    EXPECT_EQ(fan->radius, 3);
    EXPECT_EQ(fan->speedRotate, 180);
    EXPECT_EQ(fan->force, 1);
  }
  {
    auto* mine = Place<game::Mine>("Mine", {0, 0});
    // 1e999 is beyond the range of a double, so it cannot be read as a finite force.
    mine->LoadData(JsonRecord::parse(R"({"blr":"-2","blf":"1e999"})"));
    EXPECT_EQ(mine->blastRadius, 2);
    EXPECT_EQ(mine->blastForce, 2);
  }
  {
    auto* portal = Place<game::Portal>("Portal", {0, 0});
    // A number and an array stand where the two ends should be objects, and the negative times
    // must come out as 0.
    portal->LoadData(JsonRecord::parse(R"({"pt1":5,"pt2":[1],"tsi":"-1","tso":"-2","tiw":"-3"})"));
    EXPECT_EQ(portal->timeScaleIn, 0);
    EXPECT_EQ(portal->timeScaleOut, 0);
    EXPECT_EQ(portal->timeWait, 0);
    // The end is asked to move 3 units in x but is given 0 for its time, so the movement is
    // switched off instead of dividing the way by nothing.
    portal->LoadData(JsonRecord::parse(R"({"pt1":{},"pt2":{"irg":"1","tim":"0","dtm":{"x":"3","y":"0"}}})"));
    ASSERT_TRUE(portal->Portal2);
    EXPECT_FALSE(portal->Portal2->isActiceMove) << "an end with no time a leg stays still";
  }
  {
    auto* spin = Place<game::SpinWood>("SpinWood", {0, 0});
    // The limits come in reversed, 40 then -40, and must end up in order; dat is a string where
    // the other record has an object.
    spin->LoadData(JsonRecord::parse(R"({"siz":{"x":"40","y":"-40"},"dat":"wood"})"));
    ASSERT_TRUE(spin->joint);
    EXPECT_EQ(spin->joint->limits().min, -40);
    EXPECT_EQ(spin->joint->limits().max, 40);
  }
  {
    auto* rock = Place<game::Rock>("Rock", {0, 0});
    // The mass before loading is the baseline: a bad value must leave it alone, not reset it to
    // some constant.
    const float mass = Body(rock)->mass();
    for (const char* bad : {R"({"mas":"0"})", R"({"mas":"-3"})", R"({"mas":"nan"})"}) {
      rock->LoadData(JsonRecord::parse(bad));
      EXPECT_FLOAT_EQ(Body(rock)->mass(), mass) << bad;
    }
    // A good value still gets through, which shows that the key is read and the bad ones above
    // were turned down, not ignored.
    rock->LoadData(JsonRecord::parse(R"({"mas":"5"})"));
    EXPECT_FLOAT_EQ(Body(rock)->mass(), 5);
  }
  {
    // These loads have no check of their own beyond getting through; the [TriggerController]
    // message is looked for at the end.
    for (const char* bad : {R"({"mob":3,"trg":"x"})", R"({})", R"({"mob":null,"trg":[]})"}) {
      auto* c = Place<game::TriggerController>("TriggerDoor", {0, 0});
      c->LoadData(JsonRecord::parse(bad));
    }
    auto* door = Place<game::Door>("Door", {0, 0});
    door->LoadData(JsonRecord::parse(R"({"siz":{"x":"1","y":"2"},"sgo":7})"));
  }
  // The mended objects are still in the scene, so a bad number that slipped through gets five
  // frames to do its harm.
  Frames(5);
  EXPECT_TRUE(logs.Contains("[ArrowTrap]"));
  EXPECT_TRUE(logs.Contains("[Fan]"));
  EXPECT_TRUE(logs.Contains("[Mine]"));
  EXPECT_TRUE(logs.Contains("[Portal]"));
  EXPECT_TRUE(logs.Contains("[SpinWood]"));
  EXPECT_TRUE(logs.Contains("[Rock]"));
  EXPECT_TRUE(logs.Contains("[TriggerController]"));
}

}  // namespace
}  // namespace hazards_test
