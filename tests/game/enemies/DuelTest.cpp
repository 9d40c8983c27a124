// Meetings between characters: who stops, who strikes, who reports, and who walks on afterwards.
#include "EnemyFixture.h"

#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/BugMove.h"
#include "game/characters/enemies/GolbinAttack.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/princess/PrincessBase.h"

namespace enemies_test {
namespace {

class Duels : public EnemyFixture {
 protected:
  // Writes the start value along with the current one so that the two agree. The object must have
  // a CharacterBase with an attack part.
  static void SetPriority(engine::GameObject* go, int p) {
    auto* a = go->GetComponent<CharacterBase>()->Attack();
    a->startAttackPriority = p;
    a->currentAttackPriority = p;
  }
  static float X(engine::GameObject* go) { return go->transform().position().x; }
};

TEST_F(Duels, EqualPrioritiesLeaveBothStandingAndTheGoblinNeverWalksAgain) {
  engine::GameObject* golbin = Place("Golbin", 2, 0.45f);
  // Priority 5 matches the goblin's own, and in a tie neither side falls.
  Hero hero = MakeHero(0, 5);
  hero.move->walk = true;
  LevelBuilt();
  Seconds(2);
  auto* g = golbin->GetComponent<game::GolbinBase>();
  // Without a meeting, the checks below would also pass for a pair that never touched.
  ASSERT_FALSE(hero.hitbox->met.empty());  // they did meet
  EXPECT_FALSE(g->IsDead());
  EXPECT_FALSE(hero.base->IsDead());
  EXPECT_TRUE(reports.all.empty());
  EXPECT_FALSE(g->GMove()->EnableMove());

  // Even a target it would now walk to (weaker, and moving away) does not start it again.
  SetPriority(hero.go, 1);
  hero.body->SetPosition({-2, hero.body->position().y});
  const float before = X(golbin);
  Seconds(2);
  // The goblin does hold the hero as its target, so it stands still because its movement is
  // switched off and not because it sees nobody.
  EXPECT_EQ(g->target.Get(), hero.go);
  EXPECT_NEAR(X(golbin), before, 0.02f);
  EXPECT_EQ(State(golbin), "idle");
}

// A goblin of priority 5 kills her whether it has to walk 2 units first or starts 0.55 away; at
// priority 0 nobody falls. Checking the total number of reports as well rules out a second one,
// such as a rescue.
TEST_F(Duels, GoblinAndPrincess) {
  struct Case {
    int golbin;
    float distance;
    bool princessDies;
  };
  const Case cases[] = {{5, 2.0f, true}, {5, 0.55f, true}, {0, 0.55f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("goblin " + std::to_string(c.golbin) + " at " + std::to_string(c.distance));
    reports.all.clear();
    engine::GameObject* golbin = Place("Golbin", 0, 0.45f);
    engine::GameObject* princess = Place("Princess", c.distance, 0.4f);
    ASSERT_TRUE(golbin && princess);
    // Set before the level starts, because at 0.55 the blow falls within the first two frames, as
    // the next test shows.
    SetPriority(golbin, c.golbin);
    LevelBuilt();
    Seconds(2);
    auto* p = princess->GetComponent<game::PrincessBase>();
    auto* g = golbin->GetComponent<game::GolbinBase>();
    EXPECT_EQ(p->IsDead(), c.princessDies);
    EXPECT_FALSE(g->IsDead());
    EXPECT_EQ(reports.Count(Condition::Princess, Interactive::Destroy), c.princessDies ? 1 : 0);
    EXPECT_EQ(reports.all.size(), c.princessDies ? 1u : 0u);
    if (!c.princessDies) {
      EXPECT_FALSE(p->preFinish);  // a goblin never rescues her
    }
    if (c.princessDies) {
      EXPECT_EQ(State(princess), "lose");
      EXPECT_EQ(princess->layer(), LevelLayers::TransparentFX);
      EXPECT_FALSE(p->colliderNeedDeactive[0].Get()->enabled());
      // After the kill the goblin may walk again.
      EXPECT_TRUE(g->GMove()->EnableMove());
      EXPECT_FALSE(g->Attack()->IsAttacking());
    }
    // Both must be gone before the next row places a new pair at the same spot, or the old ones
    // would join the meeting; the extra frame lets the removal finish.
    engine::Destroy(golbin);
    engine::Destroy(princess);
    Frames(1);
  }
}

TEST_F(Duels, BlowShowsAboveTheVictimInFront) {
  engine::GameObject* golbin = Place("Golbin", 0, 0.45f);
  engine::GameObject* princess = Place("Princess", 0.55f, 0.4f);
  // Has to be set before the two frames in which the blow falls. The spawned object is found below
  // by the last part of this path.
  golbin->GetComponent<game::GolbinAttack>()->efxSystem = "ObjectIngame/Fx/PinSpark";
  LevelBuilt();
  Frames(2);
  ASSERT_TRUE(princess->GetComponent<game::PrincessBase>()->IsDead());
  engine::GameObject* blow = FindUnderLevel("PinSpark");
  ASSERT_NE(blow, nullptr);
  const engine::Vec3 at = blow->transform().position();
  const engine::Vec3 victim = princess->transform().position();
  EXPECT_NEAR(at.x, victim.x, 0.05f);
  // A princess standing at y 0.4 puts the effect near 0.9; the smaller z of the next check brings
  // it in front of her.
  EXPECT_NEAR(at.y, victim.y + 0.5f, 0.05f);
  EXPECT_NEAR(at.z, victim.z - 1, 1e-4f);
  // The effect goes back to the pool by itself.
  Seconds(2);
  EXPECT_TRUE(engine::Pool::IsInPool(blow));
}

TEST_F(Duels, GoblinAndHero) {
  // The goblin keeps its own priority of 5, so hero 1 falls, hero 15 kills it and hero 5 is a tie
  // without a report.
  struct Case {
    int hero;
    bool heroDies;
    bool golbinDies;
  };
  // The stand-in hero strikes like the real one: whoever is weaker falls.
  const Case cases[] = {{1, true, false}, {15, false, true}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.hero));
    reports.all.clear();
    engine::GameObject* golbin = Place("Golbin", 0.55f, 0.45f, true);
    Hero hero = MakeHero(0, c.hero);
    LevelBuilt();
    Seconds(1);
    auto* g = golbin->GetComponent<game::GolbinBase>();
    EXPECT_EQ(hero.base->IsDead(), c.heroDies);
    EXPECT_EQ(g->IsDead(), c.golbinDies);
    EXPECT_EQ(reports.Count(Condition::Hero, Interactive::Destroy), c.heroDies ? 1 : 0);
    EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), c.golbinDies ? 1 : 0);
    if (c.golbinDies) {
      EXPECT_EQ(State(golbin), "dead");
    }
    engine::Destroy(golbin);
    engine::Destroy(hero.go);
    Frames(1);
  }
}

// The winner differs from a goblin here: a goblin may walk on after its kill, while the bug's
// movement stays off. Only the strong bug's priority is changed, and 3 is enough to beat the one
// the other is placed with.
TEST_F(Duels, TwoBugsStopAndTheStrongerBites) {
  engine::GameObject* strong = Place("Bug", 0, 0.2f);
  engine::GameObject* weak = Place("Bug", 2, 0.2f, true);
  SetPriority(strong, 3);
  LevelBuilt();
  Seconds(3);
  auto* s = strong->GetComponent<game::BugBase>();
  auto* w = weak->GetComponent<game::BugBase>();
  EXPECT_TRUE(w->IsDead());
  EXPECT_FALSE(s->IsDead());
  EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), 1);
  EXPECT_EQ(weak->layer(), LevelLayers::TransparentFX);
  // The bug stays where it bit, idle.
  EXPECT_FALSE(s->BMove()->EnableMove());
  EXPECT_EQ(State(strong), "idle");
  const float before = X(strong);
  Seconds(1);
  EXPECT_NEAR(X(strong), before, 0.02f);
}

TEST_F(Duels, EqualBugsBothStop) {
  engine::GameObject* a = Place("Bug", 0, 0.2f);
  // At 0.55 apart they meet early in the second that follows, and with both priorities left as
  // placed neither can bite.
  engine::GameObject* b = Place("Bug", 0.55f, 0.2f, true);
  LevelBuilt();
  Seconds(1);
  EXPECT_FALSE(a->GetComponent<game::BugBase>()->IsDead());
  EXPECT_FALSE(b->GetComponent<game::BugBase>()->IsDead());
  EXPECT_FALSE(a->GetComponent<game::BugMove>()->EnableMove());
  EXPECT_FALSE(b->GetComponent<game::BugMove>()->EnableMove());
  EXPECT_TRUE(reports.all.empty());
}

TEST_F(Duels, GoblinAndBug) {
  // The rows are a stronger goblin, a weaker one and a tie. A goblin that cannot kill stays
  // stopped at the meeting, just as the bug does, so in the last two rows both are left standing.
  struct Case {
    int golbin;
    int bug;
    bool bugDies;
  };
  // A bug never attacks a goblin, however strong.
  const Case cases[] = {{5, 2, true}, {1, 2, false}, {2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("goblin " + std::to_string(c.golbin) + " bug " + std::to_string(c.bug));
    reports.all.clear();
    engine::GameObject* golbin = Place("Golbin", 0, 0.45f);
    engine::GameObject* bug = Place("Bug", 0.55f, 0.2f, true);
    SetPriority(golbin, c.golbin);
    SetPriority(bug, c.bug);
    LevelBuilt();
    Seconds(1);
    auto* g = golbin->GetComponent<game::GolbinBase>();
    auto* b = bug->GetComponent<game::BugBase>();
    EXPECT_FALSE(g->IsDead());
    EXPECT_EQ(b->IsDead(), c.bugDies);
    EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), c.bugDies ? 1 : 0);
    EXPECT_FALSE(b->BMove()->EnableMove());  // the bug stopped at the meeting either way
    EXPECT_EQ(g->GMove()->EnableMove(), c.bugDies);  // only a kill sets the goblin walking again
    engine::Destroy(golbin);
    engine::Destroy(bug);
    Frames(1);
  }
}

TEST_F(Duels, GoblinsIgnoreEachOther) {
  engine::GameObject* a = Place("Golbin", 0, 0.45f);
  engine::GameObject* b = Place("Golbin", 0.55f, 0.45f, true);
  // Priority 9 against the other's 5 would decide a duel if goblins fought each other, so b
  // surviving shows that they are not each other's prey.
  SetPriority(a, 9);
  LevelBuilt();
  Seconds(1);
  EXPECT_FALSE(b->GetComponent<game::GolbinBase>()->IsDead());
  EXPECT_TRUE(a->GetComponent<game::GolbinMove>()->EnableMove());  // a goblin does not stop for a goblin
  EXPECT_TRUE(reports.all.empty());
}

}  // namespace
}  // namespace enemies_test
