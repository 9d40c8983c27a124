// The object record: scalar reading, the sub-record utilities, the base keys, bad input, and ToJsonData
// giving back the record each kind was loaded from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/DecorationInGame.h"
#include "game/level/HandTutorial.h"
#include "game/level/JsonDefined.h"
#include "game/level/Mask.h"
#include "game/level/ObjectInGameRope.h"
#include "game/level/TutorialText.h"
#include "game/level/Wall.h"
#include "ObjectFixture.h"

namespace objects_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::ObjectInGame;

// Takes a plain C string, so callers that join a record from parts pass c_str() of a temporary.
// That is fine because the temporary lives until the whole call expression ends, after parsing is
// done.
JsonRecord J(const char* text) { return JsonRecord::parse(text); }

// Each row goes through all three readers, because they part ways on the same input: "1e10" is a
// good float but reads 0 as an int, and "2" is a good number but no flag.
TEST(ObjectRecordScalars, NumbersAndNumericTextReadAlikeAndBadValuesReadZero) {
  struct Case {
    const char* value;  // a JSON value
    // Text must be a number from end to end, apart from blanks around it and a leading plus;
    // "1.5x" and "1,5" read 0 instead of keeping the part that parses. Anything that is not finite
    // as a float also reads 0.
    float asFloat;
    // The fraction is cut towards zero, not rounded or floored: "3.9" gives 3 and "-2.5" gives -2.
    int asInt;
    // The test is on the numeric value, not the spelling: "1.0" and " 1 " are set because they
    // equal 1, while a JSON true is not a number here and stays unset.
    bool asFlag;
  } cases[] = {
      {R"("1.5")", 1.5f, 1, false},
      {R"(1.5)", 1.5f, 1, false},
      {R"("-0.42")", -0.42f, 0, false},
      {R"("1")", 1, 1, true},
      {R"(1)", 1, 1, true},
      {R"("1.0")", 1, 1, true},
      {R"(" 1 ")", 1, 1, true},
      {R"("+3")", 3, 3, false},
      {R"("2")", 2, 2, false},  // "arq" 2 is not a flag
      {R"("3.9")", 3.9f, 3, false},
      {R"("-2.5")", -2.5f, -2, false},
      {R"("1e-45")", 1e-45f, 0, false},
      {R"("nan")", 0, 0, false},
      {R"("NaN")", 0, 0, false},
      {R"("inf")", 0, 0, false},
      {R"("1e999")", 0, 0, false},
      {R"("-1e999")", 0, 0, false},
      {R"(1e39)", 0, 0, false},  // finite as a double, too big for a float
      {R"("1e10")", 1e10f, 0, false},  // no int that large
      {R"("")", 0, 0, false},
      {R"("abc")", 0, 0, false},
      {R"("1.5x")", 0, 0, false},
      {R"("0x10")", 0, 0, false},
      {R"("1,5")", 0, 0, false},
      {R"(true)", 0, 0, false},
      {R"(null)", 0, 0, false},
      {R"([1])", 0, 0, false},
      {R"({"x": 1})", 0, 0, false},
  };
  for (const Case& c : cases) {
    // Names the JSON value in the failure message, since the three checks below are the same for
    // each row.
    SCOPED_TRACE(c.value);
    JsonRecord v = J(c.value);
    EXPECT_FLOAT_EQ(ObjectInGame::ToFloat(v), c.asFloat);
    EXPECT_EQ(ObjectInGame::ToInt(v), c.asInt);
    EXPECT_EQ(ObjectInGame::ToFlag(v), c.asFlag);
  }
  // Keys: a missing one, and a record that is no object, read as nothing.
  EXPECT_EQ(ObjectInGame::GetInt(J(R"({"a": "4"})"), "a"), 4);
  // An absent key and an absent value can't be told apart afterwards: both read 0.
  EXPECT_EQ(ObjectInGame::GetInt(J(R"({"a": "4"})"), "b"), 0);
  // Looking a key up in an array must give the default too, not throw as a direct JSON lookup by
  // name would.
  EXPECT_EQ(ObjectInGame::GetInt(J(R"(["4"])"), "a"), 0);
  // Text reading accepts a bare number and gives its digits, but an object has no text form and
  // reads as empty.
  EXPECT_EQ(ObjectInGame::GetText(J(R"({"t": 12})"), "t"), "12");
  EXPECT_EQ(ObjectInGame::GetText(J(R"({"t": {"x": 1}})"), "t"), "");
}

// The writer is the other half of ToFloat: what it prints has to load again as the same float, so
// a saved level doesn't drift with each load and save.
TEST(ObjectRecordScalars, WrittenAsShortestTextThatReadsBack) {
  EXPECT_EQ(ObjectInGame::NumberText(1.5f), "1.5");
  EXPECT_EQ(ObjectInGame::NumberText(-0.42f), "-0.42");
  EXPECT_EQ(ObjectInGame::NumberText(2.0f), "2");
  // Negative zero loses its sign, so that a record never shows "-0".
  EXPECT_EQ(ObjectInGame::NumberText(-0.0f), "0");
  // NaN is written as "0", which is also what the reader makes of "nan"; the written record
  // therefore holds a plain number.
  EXPECT_EQ(ObjectInGame::NumberText(std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(ObjectInGame::NumberText(7), "7");
  EXPECT_EQ(ObjectInGame::FlagText(true), "1");
  // Picked for awkward digits and extreme exponents; 1.4e-45f is the smallest float above zero,
  // where a printer with a fixed number of decimals would give 0.
  for (float v : {0.1f, -3.3333333f, 123456.78f, 1.4e-45f, 1e30f}) {
    SCOPED_TRACE(v);
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ: the value must come back exactly, not just
    // within a few rounding steps.
    EXPECT_EQ(ObjectInGame::ToFloat(ObjectInGame::NumberText(v)), v);
  }
}

TEST(ObjectRecordSubRecords, SizesNeverZeroAndVectorsDefaultToZero) {
  // The smallest positive float, about 1.4e-45, takes the place of a zero size. It is far too
  // small to see, yet a division by it is not a division by zero.
  const float tiny = std::numeric_limits<float>::denorm_min();
  Vec2 s = ObjectInGame::LoadSizeData(J(R"({"x": "0", "y": "2"})"));
  EXPECT_EQ(s.x, tiny);
  EXPECT_EQ(s.y, 2);
  // The two rules act in order: "nan" first reads as 0 like any bad scalar, and that 0 then
  // becomes the tiny size. The -1.5 is not zero, so it passes through.
  s = ObjectInGame::LoadSizeData(J(R"({"x": "-1.5", "y": "nan"})"));
  EXPECT_EQ(s.x, -1.5f) << "negative sizes stay";
  EXPECT_EQ(s.y, tiny);
  s = ObjectInGame::LoadSizeData(J("null"));
  EXPECT_EQ(s, Vec2(tiny, tiny));
  // Each component is looked up alone, so the missing y becomes 0 without disturbing x and z.
  EXPECT_EQ(ObjectInGame::LoadVector3(J(R"({"x": "1", "z": "3"})")), Vec3(1, 0, 3));
  // A vector packed into one string is not split; since it is no object, all three components
  // default.
  EXPECT_EQ(ObjectInGame::LoadVector3(J(R"("1,2,3")")), Vec3(0, 0, 0));
}

class ObjectRecord : public ObjectFixture {};

// Covers both scale rules: LoadData on an object without a parent, then LoadJsonTrans on a child
// whose parent is turned and scaled.
TEST_F(ObjectRecord, BaseKeysPlaceTheObjectAndScaleConvertsAgainstTheParent) {
  auto* mask = BuildKind<game::Mask>(R"({"name": "Mask", "components": [{"type": "Mask"}],
      "children": [{"name": "Child"}]})");
  ASSERT_NE(mask, nullptr);
  mask->LoadData(J(R"({"obn": "Mask", "pos": {"x": "1.25", "y": "-2", "z": "0.5"},
      "rot": {"x": "0", "y": "180", "z": "30"}, "scl": {"x": "2", "y": "3", "z": "7"}, "arq": "1"})"));
  engine::Transform& t = mask->transform();
  EXPECT_EQ(t.position(), Vec3(1.25f, -2, 0.5f));
  EXPECT_EQ(t.eulerAngles(), Vec3(0, 180, 30));
  EXPECT_EQ(t.localScale(), Vec3(2, 3, 7)) << "no parent at load: the scale is taken as is";
  EXPECT_TRUE(mask->ActiveRequired());

  // A child transform record converts its scale against its parent's world scale.
  t.SetLocalScale({2, 1.5f, 1});
  engine::Transform* child = t.Find("Child");
  ASSERT_NE(child, nullptr);
  // The parent stands at (1.25, -2, 0.5), turned by 180 about y and 30 about z, so a record
  // applied in local space would put the child somewhere else than the checks below expect.
  ObjectInGame::LoadJsonTrans(*child, J(R"({"pos": {"x": "3", "y": "1", "z": "0"},
      "rot": {"x": "0", "y": "0", "z": "90"}, "scl": {"x": "2", "y": "3", "z": "7"}})"));
  // Record scale over parent scale: x is 2 / 2 = 1 and y is 3 / 1.5 = 2. z does not follow the
  // division: 7 / 1 would be 7, but the converted scale has 1 there.
  EXPECT_EQ(child->localScale(), Vec3(1, 2, 1));
  // The record's position is a world position. It passes through the parent's rotation and scale
  // on the way, hence the tolerance in place of an exact compare.
  EXPECT_NEAR(child->position().x, 3, 1e-5);
  EXPECT_NEAR(child->position().y, 1, 1e-5);
  EXPECT_NEAR(child->eulerAngles().z, 90, 1e-5);

  // A parent of zero scale keeps the value instead of dividing by it.
  t.SetLocalScale({0, 0, 1});
  // With a parent scale of 0 in x and y the record's 2 and 3 stay as they are; z is 1 here as
  // well.
  EXPECT_EQ(ObjectInGame::ConvertScale({2, 3, 7}, *child), Vec3(2, 3, 1));

  // "arq" is a flag: only 1 counts.
  for (const char* arq : {R"("2")", R"("0")", R"("yes")", "true"}) {
    // The mask still holds the "1" of its first load, so "2" in the first round also proves that a
    // new load clears the flag instead of leaving it set.
    mask->LoadData(J((std::string(R"({"arq": )") + arq + "}").c_str()));
    EXPECT_FALSE(mask->ActiveRequired()) << arq;
  }
}

// Runs the same call before and after the flag is loaded, so the flag alone accounts for the
// difference in the count.
TEST_F(ObjectRecord, ActiveObjectReportsOnlyWhenRequired) {
  auto* mask = BuildKind<game::Mask>(R"({"name": "Mask", "components": [{"type": "Mask"}]})");
  ASSERT_NE(mask, nullptr);
  mask->ActiveObject();
  EXPECT_EQ(actives.count, 0);
  mask->LoadData(J(R"({"arq": "1"})"));
  mask->ActiveObject();
  ASSERT_EQ(actives.count, 1);
  // The event carries the game object, not the Mask component that raised it.
  EXPECT_EQ(actives.objects[0], mask->gameObject());
}

// Sprite and box both start at 1 x 1, so a size taken from a record shows up as a change. The
// decoration test below also uses it as a template that is not a decoration.
const char* kWallTemplate = R"({"name": "Wall", "tag": "Ground", "layer": "Ground",
    "components": [{"type": "SpriteRenderer", "sprite": "Textures/white", "drawMode": "Sliced", "size": [1, 1]},
                   {"type": "BoxCollider2D", "size": [1, 1]},
                   {"type": "Wall"}]})";

// Bad values in the common keys and sub-records: the object loads with zeros where the values were bad,
// and the level keeps running (physics and drawing) afterwards.
TEST_F(ObjectRecord, BadValuesInCommonKeysNeverStopTheLevel) {
  // Valid JSON of 5000 arrays inside each other. Parsing succeeds, and the loader then meets an
  // array where it wants an object, which has to read as zeros.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "[";
  for (int i = 0; i < 5000; ++i) deep += "]";
  struct Case {
    std::string name;
    std::string record;
    // A bad scale falls back to 0, not 1: "scl": 3 expects (0, 0, 0). That is why rows about other
    // keys spell out a scale of 1.
    Vec3 pos, scale;
    // (0, 0) means the box size isn't checked in this row. It can't clash with a real expectation,
    // because a loaded size of zero becomes 1.4e-45.
    Vec2 boxSize;
  } cases[] = {
      {"nan", R"({"pos": {"x": "nan", "y": "NaN", "z": "-nan"}, "scl": {"x": "1", "y": "1", "z": "1"}})",
       {0, 0, 0}, {1, 1, 1}, {0, 0}},
      {"overflow", R"({"pos": {"x": "1e999", "y": "-1e999", "z": "1e39"}, "scl": {"x": "1e999", "y": "2", "z": "1"}})",
       {0, 0, 0}, {0, 2, 1}, {0, 0}},
      {"huge but finite", R"({"pos": {"x": "1e30", "y": "-3e38", "z": "0"}, "scl": {"x": "1e30", "y": "1e-30", "z": "1"},
          "bcd": {"siz": {"x": "1e30", "y": "1e30"}, "eab": "1"}, "spt": {"siz": {"x": "1e30", "y": "1e30"}}})",
       {1e30f, -3e38f, 0}, {1e30f, 1e-30f, 1}, {1e30f, 1e30f}},
      {"zero scale and size", R"({"pos": {"x": "1", "y": "1", "z": "0"}, "scl": {"x": "0", "y": "0", "z": "0"},
          "bcd": {"siz": {"x": "0", "y": "0"}, "eab": "1"}, "spt": {"siz": {"x": "0", "y": "0"}}})",
       {1, 1, 0}, {0, 0, 0}, {1.4e-45f, 1.4e-45f}},
      {"negative scale and size", R"({"scl": {"x": "-2", "y": "1", "z": "1"},
          "bcd": {"siz": {"x": "-1", "y": "-0.5"}, "eab": "1"}, "spt": {"siz": {"x": "-3", "y": "-1"}}})",
       {0, 0, 0}, {-2, 1, 1}, {-1, -0.5f}},
      {"wrong types", R"({"pos": "1,2,3", "rot": [0, 0, 90], "scl": 3, "arq": {"x": 1},
          "bcd": "big", "spt": [1, 2]})",
       {0, 0, 0}, {0, 0, 0}, {0, 0}},
      // Each deep value comes last in its object: an ordered record copies its earlier entries (deeply)
      // when it grows, which is why the level loader refuses deep text before parsing it.
      {"deep position", R"({"scl": {"x": "1", "y": "1", "z": "1"}, "pos": )" + deep + "}",
       {0, 0, 0}, {1, 1, 1}, {0, 0}},
      {"deep box size", R"({"scl": {"x": "1", "y": "1", "z": "1"}, "bcd": {"eab": "1", "siz": )" + deep + "}}",
       {0, 0, 0}, {1, 1, 1}, {1.4e-45f, 1.4e-45f}},
      {"deep sprite record", R"({"scl": {"x": "1", "y": "1", "z": "1"}, "spt": )" + deep + "}",
       {0, 0, 0}, {1, 1, 1}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wall = BuildKind<game::Wall>(kWallTemplate);
    ASSERT_NE(wall, nullptr);
    JsonRecord record = JsonRecord::parse(c.record);
    wall->LoadData(record);
    EXPECT_EQ(wall->transform().position(), c.pos);
    EXPECT_EQ(wall->transform().localScale(), c.scale);
    if (c.boxSize != Vec2(0, 0)) {
      EXPECT_EQ(wall->box->size(), c.boxSize);
    }
    EXPECT_FALSE(wall->ActiveRequired());
    // A falling body meets the wall, and the frame is drawn.
    engine::GameObject* ball = Build(R"({"name": "Ball", "transform": {"pos": [0, 2]},
        "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]})");
    // Lets physics and drawing run with the odd wall in the scene; a bad value that was only
    // stored would not show up in the checks above.
    Seconds(0.5);
    // A NaN or infinity in the wall's collider could spread to the body that meets it, so the
    // ball's height is the thing to watch.
    EXPECT_TRUE(std::isfinite(ball->transform().position().y));
    engine::Destroy(ball);
    // Wall and ball both go, and a frame passes, before the next row builds its own pair, so no
    // row runs against the leftovers of another.
    engine::Destroy(wall->gameObject());
    Frames(1);
  }
}

// Each kind's ToJsonData, before its first frame, gives back the record it was loaded from.
TEST_F(ObjectRecord, ToJsonDataGivesBackTheLoadedRecord) {
  struct Case {
    std::string name;
    std::string tmpl;
    // Numbers are spelled the way NumberText writes them, "-2.25" and not "-2.250", so the text
    // that goes in can match the text that comes out. Keep to that in new rows.
    std::string record;
  } cases[] = {
      {"mask", R"({"name": "Mask", "components": [{"type": "Mask"}]})",
       R"({"obn": "Mask", "pos": {"x": "1.5", "y": "-2.25", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "45"},
           "scl": {"x": "2", "y": "0.5", "z": "1"}, "arq": "1"})"},
      {"hand", R"({"name": "HandTutorial", "components": [{"type": "HandTutorial"}]})",
       R"({"obn": "HandTutorial", "pos": {"x": "0.3", "y": "1", "z": "-1"}, "rot": {"x": "0", "y": "180", "z": "0"},
           "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "0"})"},
      {"wall", kWallTemplate,
       R"({"obn": "Wall", "pos": {"x": "-2.5", "y": "0", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "90"},
           "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "0",
           "bcd": {"ofs": {"x": "0", "y": "0.1"}, "siz": {"x": "4", "y": "0.5"}, "eab": "1"},
           "spt": {"siz": {"x": "4", "y": "0.5"}, "lio": "Default", "iil": "2"}})"},
      {"decoration", R"({"name": "Torch", "components": [{"type": "SpriteRenderer", "sprite": "Textures/white"},
                                                          {"type": "DecorationInGame"}]})",
       R"({"obn": "Torch", "pos": {"x": "2", "y": "3", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "0"},
           "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "0",
           "spt": {"siz": {"x": "0.5", "y": "1"}, "lio": "Background", "iil": "-1"}})"},
      {"tutorial text", R"({"name": "TutorialText", "components": [{"type": "TextMesh"}, {"type": "TutorialText"}]})",
       R"({"obn": "TutorialText", "pos": {"x": "0", "y": "3.5", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "0"},
           "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "0", "txt": "Pull the pin!", "crz": "0.1", "fts": "40"})"},
      {"rope", R"({"name": "BoxRope", "components": [{"type": "ChestRope"}], "children": [
           {"name": "Rope1", "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                                            {"type": "DistanceJoint2D"}, {"type": "LineRenderer"}, {"type": "Rope"}]},
           {"name": "Rope2", "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                                            {"type": "DistanceJoint2D"}, {"type": "LineRenderer"}, {"type": "Rope"}]},
           {"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                                          {"type": "Mask", "PointDrag": "@Box/Hook"}],
            "children": [{"name": "Hook", "transform": {"pos": [0, 0.25]}}]}]})",
       R"({"obn": "BoxRope", "pos": {"x": "0", "y": "1", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "0"},
           "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "1",
           "rps": [{"pos": {"x": "-1", "y": "3", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "0"},
                    "scl": {"x": "1", "y": "1", "z": "1"}},
                   {"pos": {"x": "1.5", "y": "3", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "0"},
                    "scl": {"x": "1", "y": "1", "z": "1"}}],
           "mob": {"obn": "Box", "pos": {"x": "0.25", "y": "0.5", "z": "0"}, "rot": {"x": "0", "y": "0", "z": "10"},
                   "scl": {"x": "1.5", "y": "1.5", "z": "1"}, "arq": "0"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built and used through the base type, so one loop serves every kind, and the extra keys such
    // as "bcd", "txt" or "rps" survive only if the kind's own load and write code is reached.
    auto* obj = BuildKind<ObjectInGame>(c.tmpl);
    ASSERT_NE(obj, nullptr);
    JsonRecord record = JsonRecord::parse(c.record);
    obj->LoadData(record);
    // No frame may run between load and write: the rope row's Box has a Rigidbody2D and would
    // start to move, and its "mob" position would no longer be the loaded one.
    EXPECT_TRUE(SameRecord(record, obj->ToJsonData()));
    engine::Destroy(obj->gameObject());
  }
}

// Only a trailing engine copy suffix " (n)" goes; every other bracket belongs to the name.
TEST_F(ObjectRecord, ToJsonDataDropsOnlyATrailingCopySuffixFromTheName) {
  // A suffix is a space, an opening bracket, digits and a closing bracket at the very end, with
  // some name before it. "Crate(1)" lacks the space, "Crate ()" the digits, and " (1)" would leave
  // no name at all.
  const std::pair<const char*, const char*> cases[] = {
      {"Crate (3)", "Crate"},     {"Crate (12)", "Crate"},      {"Rock(big)", "Rock(big)"},
      {"Rock (big)", "Rock (big)"}, {"Rock(big) (2)", "Rock(big)"}, {"(odd)", "(odd)"},
      {" (1)", " (1)"},           {"Crate ()", "Crate ()"},     {"Crate (1) x", "Crate (1) x"},
      {"Crate(1)", "Crate(1)"},
  };
  for (const auto& [name, want] : cases) {
    SCOPED_TRACE(name);
    auto* mask = BuildKind<game::Mask>(R"({"name": "Mask", "components": [{"type": "Mask"}]})");
    ASSERT_NE(mask, nullptr);
    mask->gameObject()->SetName(name);
    EXPECT_EQ(mask->ToJsonData()["obn"], want);
    // Checked after the write as well, so that the object's name() and the record's "obn" agree.
    EXPECT_EQ(mask->name(), want);
    engine::Destroy(mask->gameObject());
  }
}

// An object built from a record writes the template it came from, whatever it is called now.
TEST_F(ObjectRecord, ToJsonDataWritesTheResourceTheObjectWasBuiltFrom) {
  auto* mask = BuildKind<game::Mask>(R"({"name": "Crate", "components": [{"type": "Mask"}]})");
  ASSERT_NE(mask, nullptr);
  // Set by hand after the mask was built from a template named Crate; "obn" must then show neither
  // that first name nor the copy suffix of the later one.
  mask->resourceName = "Rock(big)";
  mask->gameObject()->SetName("Rock(big) (4)");
  EXPECT_EQ(mask->ToJsonData()["obn"], "Rock(big)");
}

// Entries in "rps" pair up with the rope children in order, and either list may be the longer one:
// spare ropes are switched off, spare entries dropped.
TEST_F(ObjectRecord, RopeRecordSwitchesOffRopesItHasNoEntryFor) {
  auto* root = BuildKind<game::ObjectInGameRope>(R"({"name": "BoxRope", "components": [{"type": "ObjectInGameRope"}],
      "children": [
        {"name": "Rope1", "components": [{"type": "DistanceJoint2D"}, {"type": "Rope"}]},
        {"name": "Rope2", "components": [{"type": "DistanceJoint2D"}, {"type": "Rope"}]},
        {"name": "Rope3", "components": [{"type": "DistanceJoint2D"}, {"type": "Rope"}]},
        {"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "Mask"}]}]})");
  ASSERT_NE(root, nullptr);
  const char* one = R"({"pos": {"x": "-1", "y": "2", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}})";
  root->LoadData(J((std::string(R"({"scl": {"x": "1", "y": "1", "z": "1"}, "rps": [)") + one + "], " +
                    R"("mob": {"pos": {"x": "0", "y": "-1", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}}})")
                       .c_str()));
  EXPECT_EQ(root->ropes.size(), 1u);
  // A spare rope is made inactive, not destroyed, so Find still returns it and the activeSelf
  // check has an object to ask.
  EXPECT_FALSE(root->transform().Find("Rope2")->gameObject()->activeSelf());
  EXPECT_FALSE(root->transform().Find("Rope3")->gameObject()->activeSelf());
  // The root stands at the origin with scale 1, so the entry's position can be compared directly
  // with the rope's world position.
  EXPECT_EQ(root->transform().Find("Rope1")->position(), Vec3(-1, 2, 0));
  ASSERT_NE(root->objectArchon.Get(), nullptr);
  EXPECT_EQ(root->objectArchon->name(), "Box");
  EXPECT_EQ(root->objectArchon->transform().position(), Vec3(0, -1, 0)) << "the hung object reads \"mob\"";
  // Only the rope in use is written back; the two that were switched off don't come back as
  // entries.
  EXPECT_EQ(root->ToJsonData()["rps"].size(), 1u);

  // More entries than ropes: the surplus is ignored.
  auto* two = BuildKind<game::ObjectInGameRope>(R"({"name": "R", "components": [{"type": "ObjectInGameRope"}],
      "children": [{"name": "Rope1", "components": [{"type": "DistanceJoint2D"}, {"type": "Rope"}]},
                   {"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "Mask"}]}]})");
  ASSERT_NE(two, nullptr);
  // Three entries for a single rope, and no "mob" for the box: the load has to get through both.
  two->LoadData(J((std::string(R"({"rps": [)") + one + "," + one + "," + one + "]}").c_str()));
  EXPECT_EQ(two->ropes.size(), 1u);
}

TEST_F(ObjectRecord, TutorialTextShowsItsTextAtItsSizes) {
  auto* text = BuildKind<game::TutorialText>(
      R"({"name": "TutorialText", "components": [{"type": "TextMesh", "term": "Loading"}, {"type": "TutorialText"}]})");
  ASSERT_NE(text, nullptr);
  text->LoadData(J(R"({"txt": "Tap the pin", "crz": "0.1", "fts": "40"})"));
  engine::TextMesh* mesh = text->txt.Get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->DisplayText(), "Tap the pin") << "the record's text wins over the template's term";
  EXPECT_EQ(text->fontSize, 40);
  EXPECT_FLOAT_EQ(text->characterSize, 0.1f);
  // The component keeps the record's own 40 and 0.1, while the mesh gets 0.4, four times the
  // character size: the font size is folded into the mesh's character size.
  EXPECT_FLOAT_EQ(mesh->characterSize, 0.4f);
  // Loads over the first record. The earlier font size of 40 must not linger, or 0.3 would come
  // out four times as large; the bare number 12 also has to become text.
  text->LoadData(J(R"({"txt": 12, "crz": "0.3"})"));
  EXPECT_EQ(mesh->text, "12");
  EXPECT_FLOAT_EQ(mesh->characterSize, 0.3f) << "no font size: the character size alone";
}

// The question is put to the template's JSON, with no object built, so it must give an answer for
// malformed templates too.
TEST_F(ObjectRecord, DecorationTemplatesAreRecognised) {
  EXPECT_TRUE(game::DecorationInGame::IsDecorationTemplate(
      J(R"({"name": "Torch", "components": [{"type": "SpriteRenderer"}, {"type": "DecorationInGame"}]})")));
  // A SpriteRenderer alone doesn't make a decoration; the DecorationInGame component has to be
  // listed.
  EXPECT_FALSE(game::DecorationInGame::IsDecorationTemplate(J(kWallTemplate)));
  EXPECT_FALSE(game::DecorationInGame::IsDecorationTemplate(
      J(R"({"components": [], "children": [{"components": [{"type": "DecorationInGame"}]}]})")))
      << "only the root counts";
  // A reference to a template that can't be found counts as no decoration, and so does a value
  // that isn't an object.
  EXPECT_FALSE(game::DecorationInGame::IsDecorationTemplate(J(R"({"template": "NoSuch/Template"})")));
  EXPECT_FALSE(game::DecorationInGame::IsDecorationTemplate(J(R"("text")")));
}

}  // namespace
}  // namespace objects_test
