// Meetings: who kills whom by priority, the kill's slash and sound side, and what each kind of opponent
// means to the hero.
#include "HeroFixture.h"

#include "engine/resources/Pool.h"
#include "game/characters/HitEffect.h"

namespace hero_test {
namespace {

// Stages duels between the hero and a Goblin in two ways: placed close enough for their triggers
// to touch, or far apart with Communicate called by hand. Results are read from the characters'
// flags, the reports in `rec` and the slashes left under the level.
class HeroDuelTest : public HeroFixture {
 protected:
  // The pooled effects under the level, from the slash template.
  std::vector<engine::GameObject*> Slashes(const std::string& path) {
    std::vector<engine::GameObject*> out;
    // The path leaves out other pooled effects, and inPool leaves out slashes already handed back,
    // so only those now showing are counted.
    for (engine::PooledObject* p : h.root()->GetComponentsInChildren<engine::PooledObject>())
      if (p->templatePath == path && !p->inPool) out.push_back(p->gameObject());
    return out;
  }
  static constexpr const char* kSlash = "ObjectIngame/Fx/PinSpark";  // any pooled effect will do
};

TEST_F(HeroDuelTest, PriorityDecidesTheMeeting) {
  struct Case {
    const char* what;
    bool armed;
    int goblin;
    bool heroDies;
    bool goblinDies;
  };
  // The hero's priority is 11 armed and 1 unarmed, and the higher side kills. Against a goblin of
  // 5 the armed hero wins (11 > 5) and the unarmed one dies (1 < 5); at 1 against 1 neither dies.
  const Case cases[] = {
      {"armed hero against a goblin", true, 5, false, true},
      {"equal priorities", false, 1, false, false},
      {"unarmed hero against a weaker one", false, 0, false, true},
      {"stronger goblin", false, 5, true, false},
  };
  for (const Case& c : cases) {
    // Each case loads a new level and points `hero` at its new hero, so the slash has to be set
    // again every time.
    ASSERT_NE(LoadHero({0, 0}, 0, c.armed), nullptr);
    hero->GetHeroAttack()->slash = kSlash;
    Frames(1);  // first frame: the templated weapon's points
    EXPECT_EQ(hero->Attack()->CurrentAttackPriority(), c.armed ? 11 : 1) << c.what;
    // The recorder outlives the level, so without this the counts would include reports from the
    // previous case.
    rec.reports.clear();
    // Both triggers are 0.6 wide, so they reach 0.3 + 0.3 = 0.6 towards each other and already
    // overlap at a distance of 0.5. The goblin need not move.
    GoblinParts g = MakeGoblin(X() + 0.5f, FeetY(), c.goblin);
    Seconds(1);
    EXPECT_EQ(hero->IsDead(), c.heroDies) << c.what;
    EXPECT_EQ(g.base->dies, c.goblinDies ? 1 : 0) << c.what;
    EXPECT_EQ(rec.Count(game::Condition::Hero, game::Interactive::Destroy), c.heroDies ? 1u : 0u) << c.what;
    EXPECT_EQ(rec.Count(game::Condition::Enemy, game::Interactive::Destroy), c.goblinDies ? 1u : 0u) << c.what;
    EXPECT_EQ(Slashes(kSlash).size(), c.goblinDies ? 1u : 0u) << c.what;
    // With equal priorities the meeting stays open: the hero remains marked as in contact, but no
    // attack starts.
    if (!c.heroDies && !c.goblinDies) {
      EXPECT_TRUE(hero->IsHitWithEnemy()) << "still meeting";
      EXPECT_FALSE(hero->Attack()->IsAttacking());
    }
    // A second after the kill the attack must have ended completely, with the flags on both attack
    // components cleared and movement enabled again.
    if (c.goblinDies) {
      EXPECT_FALSE(hero->IsHitWithEnemy()) << c.what;
      EXPECT_FALSE(hero->Attack()->IsAttacking()) << c.what;
      EXPECT_FALSE(hero->GetHeroAttack()->attacking) << c.what;
      EXPECT_TRUE(Move()->enableMove) << c.what;
      EXPECT_EQ(Animation()->Anim(), Anim::Idle) << c.what;
      EXPECT_EQ(Animation()->KnifeShown(), c.armed) << c.what;
    }
  }
}

TEST_F(HeroDuelTest, ArmedHeroKillsAGoblinComingForItAndTheSlashShowsAboveIt) {
  ASSERT_NE(LoadHero({0, 0}, 0, true), nullptr);
  hero->GetHeroAttack()->slash = kSlash;
  // Starts 2.5 away with a dynamic body, so it has about 2.5 - 0.6 = 1.9 units to walk before the
  // triggers touch.
  GoblinParts g = MakeGoblin(X() + 2.5f, FeetY(), 5, true);
  g.move->seek = g.move->walk = true;
  engine::Vec3 goblinAt;
  const long frames = h.FramesUntil(
      [&] {
        // Updated only while the goblin lives, so it ends up holding the last position seen before
        // the kill.
        if (!g.base->isDead) goblinAt = g.base->transform().position();
        return g.base->isDead;
      },
      300);
  ASSERT_LT(frames, 300) << "they never met";
  EXPECT_FALSE(hero->IsDead());
  // The triggers meet at 0.6 between centres; the other 0.1 allows for movement within a frame.
  EXPECT_LT(goblinAt.x, X() + 0.7f) << "killed on meeting the hero";
  auto slashes = Slashes(kSlash);
  ASSERT_EQ(slashes.size(), 1u);
  const engine::Vec3 at = slashes[0]->transform().position();
  const engine::Vec3 dead = g.base->transform().position();
  EXPECT_NEAR(at.x, dead.x, 0.05f);
  EXPECT_NEAR(at.y, dead.y + 0.5f, 0.05f) << "half a unit above the goblin";
  EXPECT_NEAR(at.z, dead.z - 1, 1e-4f) << "in front of it";
  Seconds(game::HitEffect::kLife + 0.1);
  EXPECT_TRUE(Slashes(kSlash).empty()) << "the slash goes back to the pool";
}

TEST_F(HeroDuelTest, EachKindOfOpponentMeansSomethingElse) {
  struct Case {
    game::CharacterType type;
    bool fights;
    bool rescues;
  };
  const Case cases[] = {{game::CharacterType::Golbin, true, false},
                        {game::CharacterType::Bug, true, false},
                        {game::CharacterType::Princess, false, true},
                        {game::CharacterType::Hero, false, false}};
  for (const Case& c : cases) {
    ASSERT_NE(LoadHero(), nullptr);
    Frames(1);
    // Far off: only the direct call counts here.
    GoblinParts g = MakeGoblin(X() + 5, FeetY(), 3);
    // Only the `type` field changes; the object is still a Goblin whose GetObjectType says Golbin.
    // The hero's reaction therefore follows `type`.
    g.base->type = c.type;
    rec.reports.clear();
    // Gives the body some speed first, otherwise the check for a stop would pass without proving
    // anything.
    Body()->SetVelocity({1.5f, 0});
    // No frame runs between this call and the checks, so they see its immediate effect and not
    // that of later updates.
    hero->GetHeroHitbox()->Communicate(g.base->Hitbox());
    EXPECT_FLOAT_EQ(Body()->velocity().x, 0) << "stops for any meeting";
    EXPECT_EQ(hero->IsHitWithEnemy(), c.fights) << int(c.type);
    EXPECT_EQ(hero->PreFinish(), c.rescues) << int(c.type);
    EXPECT_EQ(rec.Count(game::Condition::Princess, game::Interactive::Rescure), c.rescues ? 1u : 0u);
    EXPECT_EQ(g.base->dies, 0) << "3 beats the hero's 1";
  }
}

// While the fight flag is set, meeting the princess does nothing. Once it is cleared the first
// meeting sets PreFinish and sends one rescue report, and repeating the call adds no second
// report.
TEST_F(HeroDuelTest, PrincessIsNotRescuedDuringAFight) {
  ASSERT_NE(LoadHero(), nullptr);
  GoblinParts princess = MakeGoblin(X() + 5, FeetY(), 0);
  princess.base->type = game::CharacterType::Princess;
  hero->SetIsHitWithEnemy(true);
  hero->GetHeroHitbox()->Communicate(princess.base->Hitbox());
  EXPECT_FALSE(hero->PreFinish());
  EXPECT_EQ(rec.Count(game::Condition::Princess, game::Interactive::Rescure), 0u);
  hero->SetIsHitWithEnemy(false);
  hero->GetHeroHitbox()->Communicate(princess.base->Hitbox());
  hero->GetHeroHitbox()->Communicate(princess.base->Hitbox());
  EXPECT_TRUE(hero->PreFinish());
  EXPECT_EQ(rec.Count(game::Condition::Princess, game::Interactive::Rescure), 1u) << "a second goal is ignored";
}

// ResetTarget drops the target in either case, but clears the contact flag only when no attack is
// running. A second call after the attack is what ends the meeting.
TEST_F(HeroDuelTest, ResetTargetKeepsTheMeetingWhileAttacking) {
  ASSERT_NE(LoadHero(), nullptr);
  GoblinParts g = MakeGoblin(X() + 5, FeetY(), 5);
  hero->HaveHadTarget(g.base);
  hero->SetIsHitWithEnemy(true);
  hero->Attack()->isAttacking = true;
  hero->ResetTarget();
  EXPECT_EQ(hero->whoTarget.Get(), nullptr);
  EXPECT_TRUE(hero->IsHitWithEnemy());
  hero->Attack()->isAttacking = false;
  hero->ResetTarget();
  EXPECT_FALSE(hero->IsHitWithEnemy());
}

TEST_F(HeroDuelTest, TeleportPutsTheHeroThere) {
  ASSERT_NE(LoadHero(), nullptr);
  hero->GetHeroHitbox()->OnTeleport({1.25f, 2.5f, 0});
  EXPECT_NEAR(X(), 1.25f, 1e-4f);
  EXPECT_NEAR(hero->transform().position().y, 2.5f, 1e-4f);
  // The transform moves at once, while the body is read after a frame. Only x is compared then,
  // because the hero has been put in mid-air and its height may already be changing.
  Frames(1);
  EXPECT_NEAR(Body()->position().x, 1.25f, 0.02f) << "the body follows";
}

}  // namespace
}  // namespace hero_test
