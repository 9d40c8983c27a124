// The shipped treasure templates: they lint clean, assemble with their parts, load from a level record,
// and the rope-hung chest is a real chest that hangs until its ropes are cut.
#include <nlohmann/json.hpp>

#include "TreasureFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ChestRope.h"
#include "game/level/Rope.h"
#include "game/treasure/Chest.h"
#include "game/treasure/CoinPile.h"
#include "game/treasure/ObjectPileOfGold.h"
#include "game/treasure/GiftMarker.h"
#include "game/treasure/Weapon.h"

namespace treasure_test {
namespace {

using game::JsonRecord;

// Adds a collider count to the treasure scene, because whether a treasure is solid, can be
// touched, or is mere decoration shows in its mix of triggers and solids.
class TreasureTemplates : public TreasureFixture {
 protected:
  // Triggers and solid colliders of an object.
  static std::pair<int, int> Colliders(engine::Component* c) {
    int triggers = 0, solids = 0;
    // Looks at the object's own colliders, not those of its children. The conditional yields the
    // counter itself, so the increment lands on the chosen one. The pair is (triggers, solids):
    // (1, 1) is one of each.
    for (auto* col : c->gameObject()->GetComponents<engine::Collider2D>()) (col->isTrigger() ? triggers : solids)++;
    return {triggers, solids};
  }
};

TEST_F(TreasureTemplates, EveryTemplateLintsCleanAndCarriesItsKindTagAndLayer) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    bool (*isKind)(engine::GameObject*);
  };
  // Each row names a template and the tag, layer and component it must carry. The lambdas capture
  // nothing, so they fit a plain function pointer. CoinPile and GiftMarker sit on Default, the
  // chest, gold pile and sword on Item.
  const Case cases[] = {
      {"Chest", "Chest", LevelLayers::Item, [](engine::GameObject* g) { return g->GetComponent<game::Chest>() != nullptr; }},
      {"PileOfGold", "Coin", LevelLayers::Item,
       [](engine::GameObject* g) { return g->GetComponent<game::ObjectPileOfGold>() != nullptr; }},
      {"CoinPile", "Coin", LevelLayers::Default, [](engine::GameObject* g) { return g->GetComponent<game::CoinPile>() != nullptr; }},
      {"Sword", "Sword", LevelLayers::Item, [](engine::GameObject* g) { return g->GetComponent<game::Weapon>() != nullptr; }},
      {"GiftMarker", "Untagged", LevelLayers::Default,
       [](engine::GameObject* g) { return g->GetComponent<game::SpecialGift>() != nullptr; }},
      {"ChestRope", "Untagged", LevelLayers::Default,
       [](engine::GameObject* g) { return g->GetComponent<game::ChestRope>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problems;
    // Problems are joined into one string, so a failure prints the whole list for the template at
    // once.
    for (const std::string& p : engine::Resources::Lint(std::string("ObjectIngame/") + c.name)) problems += p + "\n";
    EXPECT_EQ(problems, "");
    engine::GameObject* go = engine::Resources::Instantiate(std::string("ObjectIngame/") + c.name);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(c.isKind(go));
    EXPECT_EQ(go->tag(), c.tag);
    EXPECT_EQ(go->layer(), c.layer);
  }
}

TEST_F(TreasureTemplates, ChestHasItsBodyAreaAnimationAndHook) {
  auto* chest = Place<game::Chest>("Chest", {0, 0});
  ASSERT_TRUE(chest);
  ASSERT_TRUE(chest->rb2d);
  EXPECT_EQ(chest->rb2d->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(Colliders(chest), std::make_pair(1, 1)) << "a solid box and the area a holder leaves";
  auto* box = chest->GetComponent<engine::BoxCollider2D>();
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->size().x, 0.7f);
  EXPECT_FLOAT_EQ(box->size().y, 0.55f);
  ASSERT_TRUE(chest->anim);
  EXPECT_EQ(chest->anim->runtimeController, "Anim/Controllers/Chest");
  auto* rig = chest->anim->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->skeletonDataAsset, "Anim/Chest");
  // Half the box height, 0.55 / 2 = 0.275, puts the rig's origin on the bottom edge of a box
  // centred on the chest. Changing the box size means moving the rig too.
  EXPECT_NEAR(chest->anim->transform().localPosition().y, -0.275f, 1e-4) << "the rig stands on the chest's bottom";
  ASSERT_TRUE(chest->GetPointDrag());
  // The box reaches up to 0.275, so a hook above 0.2 is close to its top edge. Ropes tied lower
  // would seem to hold the chest by its middle.
  EXPECT_GT(chest->GetPointDrag()->localPosition().y, 0.2f) << "ropes hook on at the top";
}

TEST_F(TreasureTemplates, SwordRestsOnASolidColliderAndIsPickedUpThroughATrigger) {
  auto* sword = Place<game::Weapon>("Sword", {0, 0});
  ASSERT_TRUE(sword);
  ASSERT_TRUE(sword->rb2d);
  EXPECT_EQ(sword->rb2d->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(Colliders(sword), std::make_pair(1, 1));
  EXPECT_EQ(sword->attackPoint, 10);
  auto* art = sword->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_TRUE(art);
  EXPECT_EQ(art->sprite, "Textures/Characters/sword");

  // It comes to rest on a pin-like bar.
  engine::GameObject* bar = engine::GameObject::Create("Bar");
  // The sword must collide with this layer in particular, since in a level it can lie on a pin.
  // Being kinematic, the bar stays put under gravity and under the sword's weight.
  bar->SetLayer(LevelLayers::Bar);
  bar->transform().SetPosition({0, -1, 0});
  bar->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  bar->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.15f});
  Seconds(1.5);
  // The bar is 0.15 high and centred at -1, so its top is at -0.925. Another 0.07 from there to
  // the sword's centre gives a resting height of -0.855.
  EXPECT_NEAR(sword->transform().position().y, -1 + 0.075f + 0.07f, 0.03f);
}

TEST_F(TreasureTemplates, GoldPileSparklesThroughAChildAndCoinPileNamesThreeCoinPictures) {
  auto* gold = Place<game::ObjectPileOfGold>("PileOfGold", {0, 0});
  ASSERT_TRUE(gold);
  ASSERT_TRUE(gold->particle);
  EXPECT_TRUE(gold->particle->GetComponent<engine::ParticleSystem>());
  // As a child the sparkle moves with the pile and goes away with it.
  EXPECT_TRUE(gold->particle->transform().IsChildOf(&gold->transform()));
  EXPECT_EQ(Colliders(gold), std::make_pair(0, 1));

  auto* pile = Place<game::CoinPile>("CoinPile", {0, 0});
  ASSERT_TRUE(pile);
  EXPECT_EQ(pile->sprites, (std::vector<std::string>{"Textures/Characters/coin_0", "Textures/Characters/coin_1",
                                                     "Textures/Characters/coin_2"}));
  // One renderer for each coin, so the pile has built its coins by the time it is placed. The
  // check that number is above 0 keeps an empty pile from passing.
  EXPECT_EQ(int(pile->GetComponentsInChildren<engine::SpriteRenderer>().size()), pile->number);
  EXPECT_GT(pile->number, 0);
  EXPECT_EQ(Colliders(pile), std::make_pair(0, 0)) << "decoration only";
}

TEST_F(TreasureTemplates, TheRopeHungChestIsARealChestThatHangsUntilItsRopesAreCut) {
  auto* root = Place<game::ChestRope>("ChestRope", {0, 0});
  ASSERT_TRUE(root);
  // Numbers in a record are strings. The two entries in "rps" become the ropes, and "mob" is the
  // object they hold. The ropes start at the same height on either side of the chest, so their
  // pulls balance and it hangs straight below the middle.
  root->LoadData(JsonRecord::parse(R"({"obn": "ChestRope", "pos": {"x": "0", "y": "1", "z": "0"},
      "scl": {"x": "1", "y": "1", "z": "1"}, "arq": "1",
      "rps": [{"pos": {"x": "-0.7", "y": "2.4", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}},
              {"pos": {"x": "0.7", "y": "2.4", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}}],
      "mob": {"obn": "Chest", "pos": {"x": "0", "y": "1", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}}})"));
  auto* chest = dynamic_cast<game::Chest*>(root->objectArchon.Get());
  ASSERT_NE(chest, nullptr) << "the hung object is a Chest";
  ASSERT_EQ(root->ropes.size(), 2u);
  for (auto& rope : root->ropes) {
    // Each rope's joint must hold the chest's own body, and its pointDrag must be the chest's
    // hook. With another body connected, the chest would fall while the ropes still looked
    // attached.
    EXPECT_EQ(rope->distanceJoint2D->connectedBody(), chest->rb2d.Get());
    EXPECT_EQ(rope->pointDrag.Get(), chest->PointDrag.Get());
  }
  Seconds(1);
  // The chest has a dynamic body, so after a second without ropes it would be far below 1.
  EXPECT_NEAR(chest->transform().position().y, 1, 0.05) << "held by its ropes";
  EXPECT_EQ(chest->oldParent.Get(), root->gameObject());

  // The cut point is halfway between rope and chest: the record's (-0.7, 2.4) and (0, 1) give
  // (-0.35, 1.7). Both ropes are cut before the next physics step, so the chest never swings from
  // a single one.
  for (auto& rope : root->ropes) rope->Cut((rope->transform().position().xy() + chest->transform().position().xy()) * 0.5f);
  Seconds(0.5);
  EXPECT_LT(chest->transform().position().y, 0) << "falls once both ropes are cut";
}

TEST_F(TreasureTemplates, ALevelRecordPlacesEveryTreasure) {
  const char* names[] = {"Chest", "PileOfGold", "CoinPile", "Sword", "GiftMarker", "ChestRope"};
  // The ordered kind of JSON keeps keys in the order they were added. The "dat" array fixes the
  // order of the objects, which the name check below relies on.
  nlohmann::ordered_json record = {{"cdw", "Chest"}, {"arq", "0"}, {"dat", nlohmann::ordered_json::array()}};
  float x = -2.5f;
  for (const char* n : names) {
    record["dat"].push_back({{"obn", n},
                             {"pos", {{"x", std::to_string(x)}, {"y", "0"}, {"z", "0"}}},
                             {"scl", {{"x", "1"}, {"y", "1"}, {"z", "1"}}},
                             {"siz", {{"x", "0.8"}, {"y", "0.3"}}}});
    // The treasures stand 1 apart from -2.5 to 2.5. ChestRope comes last and so lands at 2.5, the
    // x given to its hung chest below; a change to the list of names has to keep the two equal.
    x += 1;
  }
  // The hung chest has a record of its own, as the level tool writes it.
  record["dat"].back()["mob"] = {{"obn", "Chest"},
                                 {"pos", {{"x", "2.5"}, {"y", "0"}, {"z", "0"}}},
                                 {"scl", {{"x", "1"}, {"y", "1"}, {"z", "1"}}}};
  ASSERT_TRUE(h.LoadRecordJson(record));
  auto objects = h.Objects();
  // The hung chest is not counted among the level's objects: six entries give six objects,
  // although seven treasures exist.
  ASSERT_EQ(objects.size(), std::size(names));
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->name(), names[i]);
  // The index starts at 0, so 1 asks for a second chest.
  EXPECT_NE(h.Find<game::Chest>(1), nullptr) << "the placed chest and the hung one";
  h.Frames(2);
  // Checked two frames after loading, for the placed chest and the hung one alike: both must know
  // the parent they belong to.
  for (game::Chest* chest : h.FindAll<game::Chest>()) EXPECT_TRUE(chest->oldParent) << chest->name();
}

}  // namespace
}  // namespace treasure_test
