// The shipped enemy, bullet and princess templates: they build cleanly, every part finds its companions
// and the template references land where the code expects them.
#include "EnemyFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/BugMove.h"
#include "game/characters/enemies/GolbinArcherAttack.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/enemies/GolbinarcherBullet.h"
#include "game/characters/enemies/NewBugAnimation.h"
#include "game/characters/enemies/NewGoblinAnimation.h"
#include "game/characters/enemies/NewGoblinArcherAnimation.h"
#include "game/characters/princess/NewPrincessAnimation.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/level/IEquipable.h"
#include "game/level/IHit.h"
#include "game/level/ITeleport.h"

namespace enemies_test {
namespace {

class EnemyTemplates : public EnemyFixture {};

// One row of expected values for a shipped character template.
struct Kind {
  const char* name;
  const char* tag;
  game::CharacterType type;
  ObjectType objectType;
  int priority;
  bool hazardsOnRoot;  // a CollisionHitbox takes them (else the own hitbox)
};

// Checks the wiring that all characters share, one template at a time. No frame runs between
// placing and checking, so the values are those the template has as soon as it is built.
TEST_F(EnemyTemplates, EveryCharacterAssembles) {
  // The archer has the same type, object type and priority as the goblin and differs only in name
  // and tag, so code that looks at the type alone treats both alike.
  const Kind kinds[] = {
      {"Golbin", "Golbin", game::CharacterType::Golbin, ObjectType::Golbin, 5, false},
      {"Bug", "Bug", game::CharacterType::Bug, ObjectType::Bug, 2, true},
      {"GolbinArcher", "GolbinArcher", game::CharacterType::Golbin, ObjectType::Golbin, 5, false},
      {"Princess", "Untagged", game::CharacterType::Princess, ObjectType::Princess, 0, true},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    std::string problems;
    // Problems are joined into one text, so a failure prints all of them and not just a count.
    for (const std::string& p : engine::Resources::Lint(std::string("ObjectIngame/") + k.name)) problems += p + "\n";
    EXPECT_EQ(problems, "");

    engine::GameObject* go = Place(k.name, 0, 0.45f);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), k.tag);
    EXPECT_EQ(go->layer(), LevelLayers::Character);
    auto* base = go->GetComponent<CharacterBase>();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->type, k.type);
    EXPECT_EQ(base->GetObjectType(), k.objectType);
    ASSERT_NE(base->Attack(), nullptr);
    ASSERT_NE(base->Move(), nullptr);
    ASSERT_NE(base->Hitbox(), nullptr);
    EXPECT_EQ(base->Attack()->CurrentAttackPriority(), k.priority);
    // Already true before the first frame, so set-up must happen while the template is being
    // instantiated.
    EXPECT_TRUE(base->isInitialized);
    ASSERT_NE(base->pointLeft.Get(), nullptr);
    ASSERT_NE(base->pointRight.Get(), nullptr);
    // Local positions, so the left point has a negative x and the right point a positive one
    // whatever way the character faces.
    EXPECT_LT(base->pointLeft.Get()->transform().localPosition().x, 0);
    EXPECT_GT(base->pointRight.Get()->transform().localPosition().x, 0);
    // The search and ground fields are bit masks, while layerDead below is a plain layer index.
    // Mixing the two forms would select the wrong layers.
    EXPECT_EQ(base->layerFindTarget, Bit(LevelLayers::Character) | Bit(LevelLayers::Item));
    EXPECT_EQ(base->layerGround, Bit(LevelLayers::Ground) | Bit(LevelLayers::Bar));
    EXPECT_EQ(base->layerDead, LevelLayers::TransparentFX);
    ASSERT_NE(base->colliderWithGround.Get(), nullptr);
    EXPECT_EQ(base->colliderWithGround.Get()->gameObject(), go);
    // The collider that stands on the ground must be solid; the one listed in
    // colliderNeedDeactive, checked further down, must be a trigger.
    EXPECT_FALSE(base->colliderWithGround.Get()->isTrigger());

    auto* meet = go->GetComponentInChildren<game::CommunicationHitbox>();
    ASSERT_NE(meet, nullptr);
    EXPECT_EQ(meet->gameObject()->layer(), LevelLayers::Hitbox);
    // The meeting area sits on a child object, so its links must lead back to this same
    // character's hitbox and base.
    EXPECT_EQ(meet->GetHitbox(), base->Hitbox());
    EXPECT_EQ(meet->baseC.Get(), base);
    ASSERT_EQ(base->colliderNeedDeactive.size(), 1u);
    ASSERT_NE(base->colliderNeedDeactive[0].Get(), nullptr);
    EXPECT_TRUE(base->colliderNeedDeactive[0].Get()->isTrigger());

    auto* hazards = go->GetComponent<game::CollisionHitbox>();
    // Presence itself is tested against the row: a CollisionHitbox on a template that should not
    // have one fails as well.
    EXPECT_EQ(hazards != nullptr, k.hazardsOnRoot);
    if (hazards) {
      EXPECT_EQ(hazards->characterHitbox.Get(), base->Hitbox());
    }
    // Whatever strikes the body finds an IHit on the body's object.
    EXPECT_NE(go->GetComponent<game::IHit>(), nullptr);

    engine::GameObject* anim = go->transform().Find("Anim") ? go->transform().Find("Anim")->gameObject() : nullptr;
    ASSERT_NE(anim, nullptr);
    EXPECT_NE(anim->GetComponent<engine::Animator>(), nullptr);
    EXPECT_LT(anim->transform().localPosition().y, 0);  // feet at the bottom of the body
    // The extra frame lets the removal finish before the next template is placed at the same spot.
    engine::Destroy(go);
    Frames(1);
  }
}

// Covers the references that differ from kind to kind. The four are placed 3 apart so that they
// stay clear of one another.
TEST_F(EnemyTemplates, KindSpecificReferences) {
  engine::GameObject* golbin = Place("Golbin", 0, 0.45f);
  ASSERT_NE(golbin, nullptr);
  auto* g = golbin->GetComponent<game::GolbinBase>();
  ASSERT_NE(g->Animation(), nullptr);
  EXPECT_NE(g->Animation()->animator.Get(), nullptr);
  EXPECT_FALSE(g->ghost.empty());
  EXPECT_NE(golbin->GetComponent<game::ITeleport>(), nullptr);
  // Vector equality compares order too, so reordering the targets in the template fails here.
  EXPECT_EQ(g->targets, (std::vector<ObjectType>{ObjectType::Hero, ObjectType::Princess, ObjectType::Bug}));

  engine::GameObject* bug = Place("Bug", 3, 0.2f);
  ASSERT_NE(bug, nullptr);
  auto* b = bug->GetComponent<game::BugBase>();
  ASSERT_NE(b->Animation(), nullptr);
  EXPECT_NE(b->Animation()->animator.Get(), nullptr);
  EXPECT_TRUE(b->ghost.empty());  // a bug leaves no ghost

  engine::GameObject* archer = Place("GolbinArcher", 6, 0.45f);
  ASSERT_NE(archer, nullptr);
  auto* a = archer->GetComponent<game::GolbinArcherBase>();
  ASSERT_NE(a->Animation(), nullptr);
  // The archer's animation is driven through skeletonAnim, where the other three use animator.
  EXPECT_NE(a->Animation()->skeletonAnim.Get(), nullptr);
  auto* shoot = archer->GetComponent<game::GolbinArcherAttack>();
  ASSERT_NE(shoot->pointSpawm.Get(), nullptr);
  EXPECT_EQ(shoot->bulletPrefab, "ObjectIngame/GolbinarcherBullet");
  // Bullets appear clear of the archer's own meeting area (half width 0.3; a bullet is 0.3 long), else
  // the first shot would strike the archer.
  EXPECT_GT(shoot->pointSpawm.Get()->transform().localPosition().x, 0.3f + 0.15f);

  engine::GameObject* princess = Place("Princess", 9, 0.4f);
  ASSERT_NE(princess, nullptr);
  auto* p = princess->GetComponent<game::PrincessBase>();
  ASSERT_NE(p->Animation(), nullptr);
  EXPECT_NE(p->Animation()->animator.Get(), nullptr);
  EXPECT_EQ(p->heartParticle, "ObjectIngame/Fx/Hearts");
  EXPECT_NE(princess->GetComponent<game::IEquipable>(), nullptr);
  // She seeks nobody; others come to her.
  EXPECT_TRUE(p->targets.empty());
}

TEST_F(EnemyTemplates, BulletTemplateFliesAtAFixedSpeed) {
  std::string problems;
  for (const std::string& p : engine::Resources::Lint("ObjectIngame/GolbinarcherBullet")) problems += p + "\n";
  EXPECT_EQ(problems, "");
  // Spawned at height 5, well above the floor at 0, so nothing is in its way. It comes from the
  // pool, which TearDown clears.
  engine::GameObject* go = engine::Pool::Spawn("ObjectIngame/GolbinarcherBullet", engine::Vec3{0, 5, 0}, {}, level);
  ASSERT_NE(go, nullptr);
  auto* bullet = go->GetComponent<game::GolbinarcherBullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->ignoreDeltaTime);  // a speed tied to the frame rate would crawl at 60 fps
  ASSERT_NE(bullet->rb2D.Get(), nullptr);
  EXPECT_EQ(bullet->rb2D.Get()->gameObject(), go);
  auto* box = go->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  Frames(1);
  // The direction has length 1, so the x velocity must equal speedMove itself.
  bullet->Initialized({1, 0});
  EXPECT_FLOAT_EQ(bullet->rb2D.Get()->velocity().x, bullet->speedMove);
  Seconds(1);
  // It starts at x = 0, so after one second the distance equals the speed. The 0.2 leaves room for
  // step timing.
  EXPECT_NEAR(go->transform().position().x, bullet->speedMove, 0.2f);
  EXPECT_NEAR(go->transform().position().y, 5, 0.01f);  // no gravity on it
}

// "udc" is written and read back; other keys are the base's.
TEST_F(EnemyTemplates, UdcRecordRoundTrips) {
  struct Case {
    const char* name;
    const char* udc;  // nullptr: key absent
    bool expect;
  };
  // Covers set, cleared and absent for the goblin, and set and absent for the bug. An absent key
  // must read as false.
  const Case cases[] = {{"Golbin", "1", true}, {"Golbin", "0", false}, {"Golbin", nullptr, false},
                        {"Bug", "1", true},    {"Bug", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " udc=" + (c.udc ? c.udc : "absent"));
    engine::GameObject* go = Place(c.name, 0, 0.45f);
    ASSERT_NE(go, nullptr);
    auto* base = go->GetComponent<CharacterBase>();
    // Starting from the character's own record keeps the other keys valid, so only "udc" varies
    // between cases.
    game::JsonRecord record = base->ToJsonData();
    if (c.udc)
      record["udc"] = c.udc;
    else
      record.erase("udc");
    base->LoadData(record);
    // Each template is expected to carry one of the two move components. If neither were found
    // this would stay false, and the rows expecting true would fail.
    bool got = false;
    if (auto* m = go->GetComponent<game::GolbinMove>()) got = m->UpdateCheck();
    if (auto* m = go->GetComponent<game::BugMove>()) got = m->UpdateCheck();
    EXPECT_EQ(got, c.expect);
    // Saving always writes the key, so a record loaded without "udc" comes back with "0".
    EXPECT_EQ(base->ToJsonData()["udc"], c.expect ? "1" : "0");
    engine::Destroy(go);
    Frames(1);
  }
}

}  // namespace
}  // namespace enemies_test
