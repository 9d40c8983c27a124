// Enemy deaths and hazards: the steps every death takes, what the level ending changes, teleports, and
// how "udc" changes the goblin's and bug's choice of target.
#include "EnemyFixture.h"

#include <functional>

#include "game/characters/enemies/BugMove.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/level/IBurn.h"
#include "game/level/IClamp.h"
#include "game/level/IExplosion.h"
#include "game/level/IFreeze.h"
#include "game/level/IPoison.h"
#include "game/level/ITeleport.h"

namespace enemies_test {
namespace {

class EnemyDeath : public EnemyFixture {};

struct KindCase {
  const char* name;
  // Passed to Place as the y position, so each kind starts at a height that fits its size.
  float halfHeight;
  // Whether a death leaves one ghost effect; the bug leaves none.
  bool ghost;
};
const KindCase kKinds[] = {{"Golbin", 0.45f, true}, {"Bug", 0.2f, false}, {"GolbinArcher", 0.45f, true}};

TEST_F(EnemyDeath, EveryKindDiesOnceAndReports) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    reports.all.clear();
    engine::GameObject* go = Place(k.name, 0, k.halfHeight);
    ASSERT_NE(go, nullptr);
    auto* base = go->GetComponent<CharacterBase>();
    if (!base->ghost.empty()) base->ghost = "ObjectIngame/Fx/PinSpark";  // stands in for the ghost art
    Marker* prey = MakeMarker(3, ObjectType::Princess);
    LevelBuilt();
    Frames(3);
    // The prey must have been taken as target first, since the reset checked below goes to the
    // target held at death.
    ASSERT_EQ(base->target.Get(), prey->gameObject());
    const int resetsBefore = prey->reset;
    // Taken so that a difference can be checked, because effects from an earlier kind's death may
    // still be in the level.
    const int ghostsBefore = CountUnderLevel("PinSpark");

    go->GetComponent<game::IHit>()->OnHit();
    EXPECT_TRUE(base->IsDead());
    EXPECT_FALSE(base->isInitialized);
    EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), 1);
    EXPECT_EQ(prey->reset, resetsBefore + 1);  // its prey is told it is no longer chased
    EXPECT_EQ(go->layer(), LevelLayers::TransparentFX);
    EXPECT_FALSE(base->colliderNeedDeactive[0].Get()->enabled());
    EXPECT_EQ(State(go), "dead");
    EXPECT_EQ(CountUnderLevel("PinSpark") - ghostsBefore, k.ghost ? 1 : 0);
    EXPECT_NEAR(go->GetComponent<engine::Rigidbody2D>()->velocity().x, 0, 1e-4f);

    // Dead is final: nothing more happens, nothing more is reported.
    go->GetComponent<game::IHit>()->OnHit();
    // The second death is tried by two ways in, a hit and a direct call, and neither may report or
    // reset the prey again.
    base->Die();
    Frames(5);
    EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), 1);
    EXPECT_EQ(prey->reset, resetsBefore + 1);
    engine::Destroy(go);
    engine::Destroy(prey->gameObject());
    Frames(1);
  }
}

// Runs 3 kinds x 6 hazards x 2 level states = 36 times. Each lambda reaches the enemy through that
// hazard's own interface, so every kind in the table has to implement all six.
TEST_F(EnemyDeath, HazardsKillWhileTheLevelRuns) {
  using Hazard = std::function<void(engine::GameObject*)>;
  struct Case {
    const char* what;
    Hazard hit;
  };
  const Case hazards[] = {
      {"hit", [](engine::GameObject* g) { g->GetComponent<game::IHit>()->OnHit(); }},
      {"poison", [](engine::GameObject* g) { g->GetComponent<game::IPoison>()->OnPoison(); }},
      {"burn", [](engine::GameObject* g) { g->GetComponent<game::IBurn>()->OnBurn(); }},
      {"freeze", [](engine::GameObject* g) { g->GetComponent<game::IFreeze>()->OnFreeze(); }},
      {"explosion", [](engine::GameObject* g) { g->GetComponent<game::IExplosion>()->OnExplosion({0, 0, 0}); }},
      {"clamp", [](engine::GameObject* g) { g->GetComponent<game::IClamp>()->OnClamp(); }},
  };
  for (const KindCase& k : kKinds)
    for (const Case& h : hazards)
      for (bool ended : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + " " + h.what + (ended ? " after the end" : ""));
        reports.all.clear();
        engine::GameObject* go = Place(k.name, 0, k.halfHeight);
        ASSERT_NE(go, nullptr);
        LevelBuilt();
        // The end comes before the hit, and after it the same hazard must neither kill nor report.
        if (ended) LevelEnded();
        Frames(1);
        h.hit(go);
        auto* base = go->GetComponent<CharacterBase>();
        EXPECT_EQ(base->IsDead(), !ended);
        EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), ended ? 0 : 1);
        engine::Destroy(go);
        Frames(1);
      }
}

// The archer still falls into its death pose after the end, without dying or reporting.
TEST_F(EnemyDeath, ArcherHitAfterTheEndPlaysDeadOnly) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  // A goblin gets the same hit for contrast: it does not even take the pose.
  engine::GameObject* golbin = Place("Golbin", 3, 0.45f);
  LevelBuilt();
  Frames(1);
  LevelEnded();
  archer->GetComponent<game::IHit>()->OnHit();
  golbin->GetComponent<game::IHit>()->OnHit();
  EXPECT_EQ(State(archer), "dead");
  EXPECT_NE(State(golbin), "dead");
  // The animation state is therefore no proof of death; code that needs to know has to ask
  // IsDead().
  EXPECT_FALSE(archer->GetComponent<CharacterBase>()->IsDead());
  EXPECT_TRUE(reports.all.empty());
}

TEST_F(EnemyDeath, TeleportMovesEveryKind) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    engine::GameObject* go = Place(k.name, 0, k.halfHeight);
    ASSERT_NE(go, nullptr);
    auto* tele = go->GetComponent<game::ITeleport>();
    ASSERT_NE(tele, nullptr);
    // There is no LevelBuilt before and no frame after, so the move must work on an enemy whose
    // level has not started and show at once.
    tele->OnTeleport({4, 3, 0});
    EXPECT_NEAR(go->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 3, 1e-4f);
    engine::Destroy(go);
    Frames(1);
  }
}

// A closer prey appears behind: only an enemy with "udc" 1 searches again and turns to it.
TEST_F(EnemyDeath, UdcRetargetsEveryFrame) {
  struct Case {
    const char* name;
    float halfHeight;
    bool udc;
  };
  const Case cases[] = {{"Golbin", 0.45f, true}, {"Golbin", 0.45f, false}, {"Bug", 0.2f, true}, {"Bug", 0.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.udc ? " udc" : ""));
    engine::GameObject* go = Place(c.name, 0, c.halfHeight);
    ASSERT_NE(go, nullptr);
    auto* base = go->GetComponent<CharacterBase>();
    // Each row's enemy has one of the two move components, so the lookup that finds nothing is
    // skipped.
    if (auto* m = go->GetComponent<game::GolbinMove>()) m->SetUpdateCheck(c.udc);
    if (auto* m = go->GetComponent<game::BugMove>()) m->SetUpdateCheck(c.udc);
    Marker* far = MakeMarker(4, ObjectType::Princess);
    LevelBuilt();
    Frames(2);
    // The far marker at 4 has to be the target before the nearer one appears at -1, or the test
    // would show a first choice and not a change of target.
    ASSERT_EQ(base->target.Get(), far->gameObject());
    Marker* near = MakeMarker(-1, ObjectType::Bug);
    const int farBefore = far->had;
    Frames(10);
    EXPECT_EQ(base->target.Get(), c.udc ? near->gameObject() : far->gameObject());
    // The near marker joins after the first two frames, so the 10 frames that follow give exactly
    // 10 finds with udc; without it the old target is kept and the count stays 0.
    EXPECT_EQ(near->had, c.udc ? 10 : 0);  // one search a frame
    if (!c.udc) {
      EXPECT_EQ(far->had, farBefore);  // kept, never searched again
    }
    engine::Destroy(go);
    engine::Destroy(far->gameObject());
    engine::Destroy(near->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace enemies_test
