// Walls set off what runs into them; AlwaysFaceUp keeps a child upright.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Reflection.h"
#include "game/level/AlwaysFaceUp.h"
#include "game/level/ICollision.h"
#include "game/level/Wall.h"
#include "ObjectFixture.h"

namespace objects_test {

// Stands in for a mine or a trap plate: counts the walls that set it off.
struct CollisionProbe : engine::Component, game::ICollision {
  // The tests expect exactly 1, so a body that stays resting on the wall after its first contact
  // must not be reported again.
  int hits = 0;
  void OnCollision() override { ++hits; }
};

}  // namespace objects_test

// The registered string is what the JSON objects below give as "type", so it has to match their
// spelling. The namespace is closed above and reopened below because the macro stands at global
// scope and takes the qualified name.
PT_REGISTER_COMPONENT_AS(objects_test::CollisionProbe, "TestCollisionProbe");

namespace objects_test {
namespace {

// Builds a floor from a wall record for the contact test; the other two tests build their own
// objects.
class WallContact : public ObjectFixture {
 protected:
  game::Wall* Floor() {
    auto* wall = BuildKind<game::Wall>(R"({"name": "Wall", "tag": "Ground", "layer": "Ground",
        "components": [{"type": "SpriteRenderer", "sprite": "Textures/white", "drawMode": "Sliced"},
                       {"type": "BoxCollider2D"}, {"type": "Wall"}]})");
    // Centre y -1 and height 0.5 put the top face at -1 + 0.25 = -0.75, and width 6 covers x from
    // -3 to 3. Bodies dropped at x -1.5, 0 and 1.5 therefore all land on it; a narrower box or a
    // moved wall would let some fall past.
    wall->LoadData(JsonRecord::parse(R"({"pos": {"x": "0", "y": "-1", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"},
        "bcd": {"ofs": {"x": "0", "y": "0"}, "siz": {"x": "6", "y": "0.5"}, "eab": "1"},
        "spt": {"siz": {"x": "6", "y": "0.5"}, "lio": "Default", "iil": "0"}})"));
    return wall;
  }
};

TEST_F(WallContact, ABodyThatRunsIntoAWallIsSetOff) {
  ASSERT_NE(Floor(), nullptr);
  // On the body's own object, on the body's object with the collider on a child, and a body without
  // the interface (a character that ignores walls).
  engine::GameObject* mine = Build(R"({"name": "Mine", "transform": {"pos": [-1.5, 0.5]},
      "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}, {"type": "TestCollisionProbe"}]})");
  engine::GameObject* plate = Build(R"({"name": "Plate", "transform": {"pos": [0, 0.5]},
      "components": [{"type": "Rigidbody2D"}, {"type": "TestCollisionProbe"}],
      "children": [{"name": "Shape", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.2]}]}]})");
  engine::GameObject* plain = Build(R"({"name": "Plain", "transform": {"pos": [1.5, 0.5]},
      "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}]})");
  ASSERT_TRUE(mine && plate && plain);
  // Long enough for the three bodies to fall from y 0.5 to the floor and stay there a while, so
  // that a repeated call would show up in the counts.
  Seconds(1.5);
  EXPECT_EQ(mine->GetComponent<CollisionProbe>()->hits, 1);
  EXPECT_EQ(plate->GetComponent<CollisionProbe>()->hits, 1);
  // At rest the circle's centre is near -0.75 + 0.2 = -0.55, while a body that fell through would
  // be far below -1.
  EXPECT_GT(plain->transform().position().y, -1) << "rests on the wall";
}

TEST_F(WallContact, ABoxlessWallLoadsItsPictureAndWritesNoBoxRecord) {
  auto* wall = BuildKind<game::Wall>(R"({"name": "Trim", "components": [{"type": "SpriteRenderer", "sprite": "Textures/white"},
      {"type": "Wall"}]})");
  ASSERT_NE(wall, nullptr);
  // The record carries an enabled box although the object has no BoxCollider2D: loading has to
  // pass over "bcd" and still apply "spt".
  wall->LoadData(JsonRecord::parse(R"({"bcd": {"siz": {"x": "2", "y": "2"}, "eab": "1"},
      "spt": {"siz": {"x": "3", "y": "0.5"}, "lio": "Foreground", "iil": "4"}})"));
  JsonRecord out = wall->ToJsonData();
  EXPECT_FALSE(out.contains("bcd"));
  EXPECT_TRUE(SameRecord(JsonRecord::parse(R"({"siz": {"x": "3", "y": "0.5"}, "lio": "Foreground", "iil": "4"})"),
                         out["spt"]));
}

TEST_F(WallContact, AlwaysFaceUpUndoesItsParentsTurn) {
  engine::GameObject* parent = Build(R"({"name": "Swing", "components": [],
      "children": [{"name": "Label", "transform": {"pos": [0, 1]}, "components": [{"type": "AlwaysFaceUp"}]}]})");
  ASSERT_NE(parent, nullptr);
  engine::Transform* label = parent->transform().Find("Label");
  parent->transform().SetLocalEulerAngles({0, 0, 40});
  // The frame gives the component its turn to react to the parent's new angle before the label is
  // read.
  Frames(1);
  EXPECT_NEAR(label->eulerAngles().z, 0, 1e-4);
  EXPECT_NEAR(label->WorldAngleZ(), 0, 1e-3);
  // The label sits at local (0, 1), so a 40 degree turn of the parent carries it to x = -sin 40,
  // about -0.64. Only the rotation is undone, not the position.
  EXPECT_NEAR(label->position().x, -std::sin(40 * engine::kDeg2Rad), 1e-4) << "it still moves with the parent";
}

}  // namespace
}  // namespace objects_test
