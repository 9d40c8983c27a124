// A character built from an inline template: the authored fields and references of every part.
#include "CharacterFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/resources/Resources.h"

namespace characters_test {

// Registers the test parts under names that JSON can use, each taking over the authored fields of
// its game base class, and then builds whole objects from inline templates. The tests read the
// fields back and follow the references between the parts. The names must match the "type" strings
// in the templates, or the parts looked up afterwards would not be there.
PT_REGISTER_COMPONENT_AS(TestCharacter, "TplCharacter", [](auto& f) { f.Inherit(engine::TypeTag<CharacterBase>{}); });
PT_REGISTER_COMPONENT_AS(TestMove, "TplMove", [](auto& f) { f.Inherit(engine::TypeTag<game::CharacterMove>{}); });
PT_REGISTER_COMPONENT_AS(TestAttack, "TplAttack", [](auto& f) { f.Inherit(engine::TypeTag<game::CharacterAttack>{}); });
PT_REGISTER_COMPONENT_AS(TestHitbox, "TplHitbox", [](auto& f) { f.Inherit(engine::TypeTag<game::CharacterHitbox>{}); });

namespace {

class CharacterTemplateTest : public CharacterFixture {};

// Covers plain values, lists, masks and references in one object. A reference of "@" also works
// from the child Meet, where it reaches the hitbox and character on the root, while "@PointLeft"
// picks a child by its name.
TEST_F(CharacterTemplateTest, FieldsAndReferencesApply) {
  const char* text = R"({"name": "Goblin", "layer": 8, "components": [
      {"type": "Rigidbody2D"},
      {"type": "BoxCollider2D", "size": [0.6, 1]},
      {"type": "TplAttack", "startAttackPriority": 3},
      {"type": "TplMove", "moveSpeed": 1.5, "speedDrop": -2, "canJump": false},
      {"type": "TplHitbox"},
      {"type": "CollisionHitbox", "characterHitbox": "@"},
      {"type": "TplCharacter", "characterType": "Bug", "targets": ["Hero", 1], "boxSize": [2, 1.5],
       "layerFindTarget": 4294967295, "layerGround": 4096, "pointLeft": "@PointLeft",
       "pointRight": "@PointRight", "colliderWithGround": "@", "colliderNeedDeactive": ["@Meet"],
       "ghost": "Prefabs/Ghost", "layerDead": 1}],
    "children": [
      {"name": "PointLeft", "transform": {"pos": [-0.3, 0]}},
      {"name": "PointRight", "transform": {"pos": [0.3, 0]}},
      {"name": "Meet", "layer": 17, "components": [
        {"type": "BoxCollider2D", "isTrigger": true},
        {"type": "CommunicationHitbox", "characterHitbox": "@", "baseC": "@"}]}]})";
  engine::GameObject* go = engine::Resources::InstantiateJson(nlohmann::json::parse(text), "test");
  ASSERT_NE(go, nullptr);
  auto* base = go->GetComponent<TestCharacter>();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->type, game::CharacterType::Bug);
  // The list mixes both accepted forms: "Hero" by name, and the number 1, which reads as Princess.
  EXPECT_EQ(base->targets, (std::vector<ObjectType>{ObjectType::Hero, ObjectType::Princess}));
  EXPECT_FLOAT_EQ(base->boxSize.x, 2);
  EXPECT_EQ(base->layerFindTarget, 0xffffffffu);
  EXPECT_EQ(base->layerGround, Bit(LevelLayers::Ground));
  EXPECT_EQ(base->pointLeft.Get()->name(), "PointLeft");
  EXPECT_NE(base->colliderWithGround.Get(), nullptr);
  ASSERT_EQ(base->colliderNeedDeactive.size(), 1u);
  EXPECT_EQ(base->ghost, "Prefabs/Ghost");
  EXPECT_EQ(base->layerDead, 1);
  EXPECT_EQ(base->Attack()->currentAttackPriority, 3);
  EXPECT_FLOAT_EQ(base->Move()->moveSpeed, 1.5f);
  EXPECT_FALSE(base->Move()->CanJump());
  // Not in the template, so this is the value the component starts with; authored fields leave the
  // others alone.
  EXPECT_FLOAT_EQ(base->Move()->timeWait, 0.15f);
  auto* hazards = go->GetComponent<game::CollisionHitbox>();
  EXPECT_EQ(hazards->characterHitbox.Get(), base->Hitbox());
  auto* meet = go->GetComponentInChildren<game::CommunicationHitbox>();
  ASSERT_NE(meet, nullptr);
  EXPECT_EQ(meet->GetHitbox(), base->Hitbox());
  EXPECT_EQ(meet->baseC.Get(), base);
  // Uses the wiring instead of just comparing pointers: the call has to travel through
  // characterHitbox to reach the character and count a death.
  hazards->OnPoison();
  EXPECT_EQ(base->dies, 1);
}

TEST_F(CharacterTemplateTest, BadMaskOrTargetsAreRefused) {
  const char* text = R"({"name": "Bad", "components": [
      {"type": "TplCharacter", "targets": ["Dragon"], "layerFindTarget": -1}]})";
  engine::GameObject* go = engine::Resources::InstantiateJson(nlohmann::json::parse(text), "test");
  ASSERT_NE(go, nullptr);
  auto* base = go->GetComponent<TestCharacter>();
  ASSERT_NE(base, nullptr);
  // A bad value costs its own field and not the object: the unknown name adds no target, the
  // negative mask leaves 0, and the component is still created.
  EXPECT_TRUE(base->targets.empty());
  EXPECT_EQ(base->layerFindTarget, 0u);
}

}  // namespace
}  // namespace characters_test
