// The hero's walking: the mass rule, the start delay, the release and its withdrawal, the landing turn,
// and whom it walks to before it is released.
#include "HeroFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/level/GameTag.h"

namespace hero_test {
namespace {

class HeroMoveTest : public HeroFixture {};

TEST_F(HeroMoveTest, MassFollowsTheGroundUnderTheHero) {
  ASSERT_NE(LoadHero(), nullptr);
  game::HeroMove* move = Move();
  move->startMass = 3;  // told apart from the light mass
  struct Case {
    const char* what;
    int layer;  // -1: nothing under the hero
    std::string tag;
    float mass;
  };
  const Case cases[] = {
      {"chest", LevelLayers::Stone, game::GameTag::Chest, 3},
      {"stone", LevelLayers::Stone, game::GameTag::Stone, 3},
      {"barbell on a rock", LevelLayers::Rock, game::GameTag::BarBell, 3},
      {"plain rock", LevelLayers::Rock, "Untagged", game::HeroMove::kHeavyMass},
      {"ground tag", LevelLayers::Stone, game::GameTag::Ground, game::HeroMove::kHeavyMass},
      {"a chest outside the mass layers", LevelLayers::Item, game::GameTag::Chest, game::HeroMove::kHeavyMass},
      {"nothing", -1, "", game::HeroMove::kHeavyMass},
  };
  for (const Case& c : cases) {
    Body()->SetMass(7);
    engine::GameObject* under = nullptr;
    // Below the floor: the floor is not in the mass layers, so the test sees through it.
    if (c.layer >= 0) under = Block(X(), FeetY() - 2, 2, 0.5f, c.layer, c.tag);
    move->ChangeMass(false);
    EXPECT_FLOAT_EQ(Body()->mass(), c.mass) << c.what;
    if (under) engine::DestroyImmediate(under);
  }
}

TEST_F(HeroMoveTest, StoneAheadMakesTheHeroLightOverATenthOfASecond) {
  ASSERT_NE(LoadHero(), nullptr);
  game::HeroMove* move = Move();
  move->startMass = 3;
  Block(X() + 1.2f, FeetY() + 0.25f, 0.5f, 0.5f, LevelLayers::Stone, game::GameTag::Stone);
  Body()->SetMass(10000);
  move->ChangeMass(false);
  EXPECT_FLOAT_EQ(Body()->mass(), 10000) << "tweened, not set";
  Frames(3);
  EXPECT_LT(Body()->mass(), 10000);
  EXPECT_GT(Body()->mass(), 1);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(Body()->mass(), 1);

  move->ChangeMass(true);
  EXPECT_FLOAT_EQ(Body()->mass(), game::HeroMove::kHeavyMass) << "ignoring the face sets the ground's mass";
}

TEST_F(HeroMoveTest, StoneBehindChangesNothing) {
  ASSERT_NE(LoadHero(), nullptr);
  Block(X() - 2.5f, FeetY() + 0.25f, 0.5f, 0.5f, LevelLayers::Stone, game::GameTag::Stone);
  Body()->SetMass(5);
  Move()->ChangeMass(false);
  EXPECT_FLOAT_EQ(Body()->mass(), game::HeroMove::kHeavyMass);
}

TEST_F(HeroMoveTest, TargetInViewWaitsTheStartDelayThenWalksToIt) {
  ASSERT_NE(LoadHero(), nullptr);
  Seconds(0.3);  // settles on the floor; nothing in sight, so it stands
  const float x0 = X();
  EXPECT_EQ(Animation()->Anim(), Anim::Idle);
  EXPECT_FALSE(Move()->enableMoveDelay);

  MakeThing(x0 + 2, FeetY(), ObjectType::Chest);
  Seconds(0.15);
  EXPECT_NEAR(X(), x0, 0.01f) << "still inside the 0.2 s start delay";
  EXPECT_FALSE(Move()->enableMoveDelay);
  Seconds(0.4);
  EXPECT_TRUE(Move()->enableMoveDelay);
  EXPECT_GT(X(), x0 + 0.1f);
  EXPECT_EQ(Animation()->Anim(), Anim::Move);
  EXPECT_EQ(hero->target.Get(), h.root()->GetComponentInChildren<Thing>()->gameObject());
}

TEST_F(HeroMoveTest, ReleaseWalksAheadAndImmunityTakesItBack) {
  ASSERT_NE(LoadHero(), nullptr);
  Seconds(1);
  const float x0 = X();
  EXPECT_NEAR(x0, 0, 0.01f) << "nothing in sight and not released: stands";

  Release(2);
  EXPECT_TRUE(Move()->isMoveFollowCondition);
  EXPECT_TRUE(hero->DirectionJumpDown());
  EXPECT_FALSE(hero->JumpDownMoveLeft());
  Seconds(1);
  const float x1 = X();
  EXPECT_GT(x1, x0 + 0.5f) << "walks the way it faces";
  EXPECT_NEAR(Body()->velocity().x, 1.5f, 0.05f);

  game::EventDispatcher::Instance().Dispatch<game::EventKey::ImmuneActive>();
  EXPECT_TRUE(hero->immuneActive);
  EXPECT_FALSE(Move()->isMoveFollowCondition);
  Seconds(0.5);
  const float x2 = X();
  Seconds(0.5);
  EXPECT_NEAR(X(), x2, 0.01f) << "stands again";
  EXPECT_EQ(Animation()->Anim(), Anim::Idle);
}

TEST_F(HeroMoveTest, DirectionOfTheLevelReadsAsTheLandingTurn) {
  struct Case {
    int dt;
    bool turns;
    bool left;
  };
  const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {5, true, false}, {-1, true, true}};
  for (const Case& c : cases) {
    ASSERT_NE(LoadHero({0, 0}, c.dt), nullptr);
    Frames(1);  // subscribed on its first frame
    Release(c.dt);
    EXPECT_EQ(hero->DirectionJumpDown(), c.turns) << c.dt;
    EXPECT_EQ(hero->JumpDownMoveLeft(), c.left) << c.dt;
  }
}

// The hero walks right off a ledge onto a lower floor with nothing in sight.
TEST_F(HeroMoveTest, LandingTurnsToTheLevelsDirectionOrKeepsFacing) {
  struct Case {
    int dt;
    bool facesLeft;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    ASSERT_NE(LoadHero({0, 0}, c.dt, false, false), nullptr);
    const float feet = FeetY();
    Block(-1.5f, feet - 0.25f, 3, 0.5f);      // the ledge, ending at x = 0
    Block(0, feet - 2.75f, 14, 0.5f);         // the floor below
    Block(-7, feet, 0.5f, 6);                 // walls far out, beyond the search box
    Block(7, feet, 0.5f, 6);
    Frames(1);
    Release(c.dt);
    const long fell = h.FramesUntil([&] { return Move()->isFreeDown; }, 180);
    ASSERT_LT(fell, 180) << "dt " << c.dt << ": never fell";
    EXPECT_EQ(Animation()->Anim(), Anim::Jump);
    const long landed = h.FramesUntil([&] { return !Move()->isFreeDown; }, 180);
    ASSERT_LT(landed, 180) << "dt " << c.dt << ": never landed";
    EXPECT_EQ(hero->Facing().x < 0, c.facesLeft) << "dt " << c.dt;
    const float xLanded = X();
    Seconds(0.5);
    const float walked = c.facesLeft ? xLanded - X() : X() - xLanded;
    EXPECT_GT(walked, 0.2f) << "dt " << c.dt << ": walks on the way it faces";
  }
}

// A goblin behind the hero has it as target. The unarmed hero stands, unless a sword lies ahead; an
// armed one takes the nearer goblin as its target and waits for it.
TEST_F(HeroMoveTest, TargetedUnarmedHeroWaitsUnlessASwordIsInView) {
  struct Case {
    bool sword;
    bool armed;
    bool walks;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    ASSERT_NE(LoadHero({0, 0}, 0, c.armed), nullptr);
    GoblinParts g = MakeGoblin(X() - 2, FeetY(), 5);
    g.move->seek = true;
    Thing* sword = c.sword ? MakeThing(X() + 3, FeetY(), ObjectType::Sword) : nullptr;
    Seconds(0.1);
    ASSERT_EQ(hero->whoTarget.Get(), g.base) << "the goblin looks at the hero";
    const float x0 = X();
    Seconds(1);
    if (c.walks) {
      EXPECT_GT(X(), x0 + 0.5f) << "walks to the sword";
      EXPECT_EQ(hero->target.Get(), sword->gameObject());
    } else {
      EXPECT_NEAR(X(), x0, 0.02f) << "sword " << c.sword << ", armed " << c.armed;
      EXPECT_EQ(Animation()->Anim(), Anim::Idle);
    }
  }
}

}  // namespace
}  // namespace hero_test
