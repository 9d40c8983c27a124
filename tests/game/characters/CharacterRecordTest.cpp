// The character's record keys: move flags, the ground collider and the colliders switched off at death.
#include "CharacterFixture.h"

#include <nlohmann/json.hpp>

#include "engine/physics/CircleCollider2D.h"

namespace characters_test {
namespace {

using game::JsonRecord;

// Feeds JSON records to LoadData and reads the parts, then checks what ToJsonData writes. The
// flags go to the move part, the ground collider sits at the top level of the record, and the
// colliders in colliderNeedDeactive are matched with the entries of "bcd" by position. Numbers are
// written as text, which is why the expected values are strings.
class CharacterRecordTest : public CharacterFixture {};

TEST_F(CharacterRecordTest, FlagsReadOnlyWhenExactlyOne) {
  struct Case {
    JsonRecord record;
    bool cjp, ckd, ojs;
  };
  // Text "1" and the number 1 both switch a flag on. A missing key, "0", "2" and "x" all end as
  // false, so nothing but one counts as set.
  const Case cases[] = {
      {JsonRecord::object(), false, false, false},
      {{{"cjp", "1"}, {"ckd", "0"}, {"ojs", "1"}}, true, false, true},
      {{{"cjp", "2"}, {"ckd", 1}, {"ojs", "x"}}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    Character ch = MakeCharacter(0, 0, 1);
    JsonRecord record = c.record;
    // Added to a copy, since the cases are const. A record without a scale would shrink the
    // character to nothing.
    record["scl"] = {{"x", "1"}, {"y", "1"}, {"z", "1"}};
    ch.base->LoadData(record);
    EXPECT_EQ(ch.move->CanJump(), c.cjp);
    EXPECT_EQ(ch.move->CheckDown(), c.ckd);
    EXPECT_EQ(ch.move->OnlyJumpSmall(), c.ojs);
    engine::Destroy(ch.go);
    Frames(1);
  }
}

TEST_F(CharacterRecordTest, CollidersLoadAndWriteBack) {
  Character ch = MakeCharacter(0, 0, 1);
  engine::GameObject* groundGo = engine::GameObject::Create("Ground", ch.go);
  auto* ground = groundGo->AddComponent<engine::BoxCollider2D>();
  ch.base->colliderWithGround.Reset(ground);
  engine::GameObject* headGo = engine::GameObject::Create("Head", ch.go);
  auto* head = headGo->AddComponent<engine::CircleCollider2D>();
  engine::GameObject* bodyGo = engine::GameObject::Create("Body", ch.go);
  auto* body = bodyGo->AddComponent<engine::BoxCollider2D>();
  body->SetSize({0.3f, 0.4f});
  ch.base->colliderNeedDeactive = {head, body};

  const JsonRecord trans = {{"pos", {{"x", "1"}, {"y", "2"}, {"z", "0"}}},
                            {"rot", {{"x", "0"}, {"y", "0"}, {"z", "0"}}},
                            {"scl", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}};
  JsonRecord record = {{"pos", trans["pos"]}, {"rot", trans["rot"]}, {"scl", trans["scl"]}, {"cjp", "1"}, {"ckd", "0"}, {"ojs", "0"},
                       {"tsn", trans}, {"ofs", {{"x", "0.1"}, {"y", "-0.2"}}}, {"siz", {{"x", "0.5"}, {"y", "0.9"}}},
                       {"bcd", JsonRecord::array({{{"tsn", trans}, {"ofs", {{"x", "0"}, {"y", "0.3"}}}, {"rdu", "0.25"}}})}};
  ch.base->LoadData(record);
  // The record gives the character and this child the same place, and the check is on the world
  // position: the child ends at (1, 2), not at the sum of both.
  EXPECT_FLOAT_EQ(groundGo->transform().position().x, 1);
  EXPECT_FLOAT_EQ(groundGo->transform().position().y, 2);
  EXPECT_FLOAT_EQ(ground->offset().y, -0.2f);
  EXPECT_FLOAT_EQ(ground->size().x, 0.5f);
  EXPECT_FLOAT_EQ(ground->size().y, 0.9f);
  EXPECT_FLOAT_EQ(head->radius(), 0.25f);
  EXPECT_FLOAT_EQ(head->offset().y, 0.3f);
  EXPECT_FLOAT_EQ(headGo->transform().position().x, 1);
  // No entry for the second collider reads as an empty one: its size falls to the size-record minimum,
  // but its place is kept (a missing transform would scale it to nothing).
  EXPECT_LT(body->size().x, 1e-3f);
  EXPECT_FLOAT_EQ(bodyGo->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(bodyGo->transform().localScale().x, 1);
  // The load has just shrunk this box to almost nothing, so it gets its size back before writing;
  // the "0.3" expected below comes from here.
  body->SetSize({0.3f, 0.4f});

  const JsonRecord out = ch.base->ToJsonData();
  EXPECT_EQ(out["cjp"], "1");
  EXPECT_EQ(out["ckd"], "0");
  EXPECT_EQ(out["siz"]["y"], "0.9");
  EXPECT_EQ(out["ofs"]["x"], "0.1");
  EXPECT_FALSE(out.contains("rdu"));
  EXPECT_EQ(out["tsn"]["pos"]["y"], "2");
  ASSERT_EQ(out["bcd"].size(), 2u);
  EXPECT_EQ(out["bcd"][0]["rdu"], "0.25");
  // The shape keys follow the collider's type: a circle writes "rdu" and no "siz", a box the other
  // way round.
  EXPECT_FALSE(out["bcd"][0].contains("siz"));
  EXPECT_EQ(out["bcd"][1]["siz"]["x"], "0.3");

  // Written, then read into a fresh character, gives the same record.
  Character again = MakeCharacter(5, 0, 1);
  engine::GameObject* g2 = engine::GameObject::Create("Ground", again.go);
  again.base->colliderWithGround.Reset(g2->AddComponent<engine::BoxCollider2D>());
  // Same types in the same order as in the first character, because the entries are matched by
  // index. Swapped, the circle would be given the box's entry.
  again.base->colliderNeedDeactive = {engine::GameObject::Create("Head", again.go)->AddComponent<engine::CircleCollider2D>(),
                                      engine::GameObject::Create("Body", again.go)->AddComponent<engine::BoxCollider2D>()};
  again.base->LoadData(out);
  JsonRecord back = again.base->ToJsonData();
  for (const char* key : {"cjp", "ckd", "ojs", "tsn", "ofs", "siz", "bcd"}) EXPECT_EQ(back[key], out[key]) << key;
}

TEST_F(CharacterRecordTest, NoGroundColliderWritesNoShape) {
  Character ch = MakeCharacter(0, 0, 1);
  ch.base->colliderWithGround.Reset();
  const JsonRecord out = ch.base->ToJsonData();
  EXPECT_FALSE(out.contains("tsn"));
  EXPECT_FALSE(out.contains("siz"));
  // The list is written as an array even when the ground keys are left out, so a reader can walk
  // it without a check.
  EXPECT_TRUE(out["bcd"].is_array());
  ch.base->LoadData(out);  // nothing to apply it to: no fault
}

}  // namespace
}  // namespace characters_test
