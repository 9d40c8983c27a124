// Walking, turning, the stuck push rule and who walks up to whom.
#include "CharacterFixture.h"

namespace characters_test {
namespace {

// Sets up floors, walls and characters, starts the level and then judges movement by position,
// facing and the vertical velocities that the test mover records in pushes. With walkOnly a
// character just follows its facing; with search it goes by the kinds listed in targets. Flags,
// kinds and facing are set before LevelBuilt, because steps begin with the first frame after it.
class CharacterMoveTest : public CharacterFixture {};

TEST_F(CharacterMoveTest, StuckAgainstAWallPushesByTheFlags) {
  struct Case {
    const char* name;
    bool canJump, checkDown, onlySmall;
    std::vector<float> firstPushes;  // vertical velocity after each of the first pushes
  };
  // The expected values are vertical velocities: two pushes of 4 and then one of 10 when jumping
  // is free, 4 each time when only small jumps are allowed, and -4 each time when the character is
  // pushed down.
  const Case cases[] = {
      {"jumps: two small then high", true, false, false, {4, 4, 10}},
      {"only small jumps", true, false, true, {4, 4, 4}},
      {"pushed down", false, true, false, {-4, -4, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* floor = MakeWall(0, -1, 20, 1);
    // Centred at height 5 and 12 high, the wall reaches from -1 to 11, so even the high push does
    // not carry the character over it.
    engine::GameObject* wall = MakeWall(1.5f, 5, 1, 12);
    Character ch = MakeCharacter(0, 0, 1, true);
    ch.move->SetCanJump(c.canJump);
    ch.move->SetCheckDown(c.checkDown);
    ch.move->SetOnlyJumpSmall(c.onlySmall);
    ch.move->walkOnly = true;
    LevelBuilt();
    // Stops as soon as enough pushes are recorded, or after 720 frames. The ASSERT below then
    // keeps the comparison from reading past the end of pushes.
    for (int i = 0; i < 12 * 60 && ch.move->pushes.size() < c.firstPushes.size(); ++i) Frames(1);
    ASSERT_GE(ch.move->pushes.size(), c.firstPushes.size());
    for (size_t i = 0; i < c.firstPushes.size(); ++i) EXPECT_FLOAT_EQ(ch.move->pushes[i], c.firstPushes[i]) << i;
    engine::Destroy(ch.go);
    engine::Destroy(floor);
    engine::Destroy(wall);
    Frames(1);
  }
}

TEST_F(CharacterMoveTest, NeitherFlagStaysStuck) {
  MakeWall(0, -1, 20, 1);
  MakeWall(1.5f, 5, 1, 12);
  Character ch = MakeCharacter(0, 0, 1, true);
  ch.move->SetCanJump(false);
  ch.move->SetCheckDown(false);
  ch.move->walkOnly = true;
  LevelBuilt();
  Seconds(2);
  // Being stuck still records pushes, only with a vertical velocity near 0. Without this check the
  // loop below would pass on an empty list.
  ASSERT_FALSE(ch.move->pushes.empty());
  for (float vy : ch.move->pushes) EXPECT_NEAR(vy, 0, 0.5f);
  EXPECT_EQ(ch.move->countJump, 0);
  EXPECT_LT(ch.go->transform().position().y, 0.1f);
}

TEST_F(CharacterMoveTest, WalksAlongItsFacingOnly) {
  MakeWall(0, -1, 40, 1);
  Character ch = MakeCharacter(0, 0, 1, true);
  ch.move->walkOnly = true;
  ch.base->LookLeft();
  LevelBuilt();
  Seconds(1);
  EXPECT_LT(ch.go->transform().position().x, -1.5f);
  EXPECT_TRUE(ch.move->pushes.empty());
  ch.move->StopMove();
  EXPECT_EQ(ch.body->velocity().x, 0);
}

TEST_F(CharacterMoveTest, LookTargetTurnsAndSameXFacesLeft) {
  Character ch = MakeCharacter(1, 0, 1);
  ch.move->LookTarget({3, 0, 0});
  EXPECT_GT(ch.base->Facing().x, 0.5f);
  ch.move->LookTarget({-3, 0, 0});
  EXPECT_LT(ch.base->Facing().x, -0.5f);
  // Turns right first, so that facing left after the next call is a real turn and not left over
  // from the call before.
  ch.move->LookTarget({3, 0, 0});
  ch.move->LookTarget({1, 5, 0});
  EXPECT_LT(ch.base->Facing().x, -0.5f) << "a point straight above faces left";
}

TEST_F(CharacterMoveTest, IsFreeDropReadsTheFall) {
  Character ch = MakeCharacter(0, 5, 1, true);
  EXPECT_FALSE(ch.move->IsFreeDrop());
  Seconds(0.5);
  EXPECT_TRUE(ch.move->IsFreeDrop());
}

// Only the stronger one walks up to the other; equal or weaker waits.
TEST_F(CharacterMoveTest, WalksUpOnlyToWeakerCharacters) {
  struct Case {
    int goblinPriority, heroPriority;
    bool goblinWalks, heroWalks;
  };
  const Case cases[] = {{2, 1, true, false}, {1, 2, false, true}, {1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.goblinPriority << " vs " << c.heroPriority);
    engine::GameObject* floor = MakeWall(0, -1, 40, 1);
    Character goblin = MakeCharacter(-3, 0, c.goblinPriority, true);
    goblin.base->kind = ObjectType::Golbin;
    goblin.base->targets = {ObjectType::Hero};
    goblin.move->search = true;
    Character hero = MakeCharacter(3, 0, c.heroPriority, true);
    hero.base->kind = ObjectType::Hero;
    hero.base->targets = {ObjectType::Golbin};
    hero.move->search = true;
    hero.move->isPlayer = true;
    hero.base->LookLeft();
    LevelBuilt();
    Seconds(1);
    EXPECT_EQ(goblin.go->transform().position().x > -2.5f, c.goblinWalks);
    EXPECT_EQ(hero.go->transform().position().x < 2.5f, c.heroWalks);
    // Both have found each other in all three cases, also where nobody walks. Standing still
    // therefore comes from the priorities and not from a failed search. The limits of 2.5 ask for
    // at least half a unit of walking from a start at 3.
    EXPECT_EQ(goblin.base->Target(), &hero.go->transform());
    EXPECT_EQ(hero.base->Target(), &goblin.go->transform());
    engine::Destroy(goblin.go);
    engine::Destroy(hero.go);
    engine::Destroy(floor);
    Frames(1);
  }
}

TEST_F(CharacterMoveTest, WalksToAnObjectTargetAndTurnsToIt) {
  MakeWall(0, -1, 40, 1);
  Character ch = MakeCharacter(0, 0, 1, true);
  ch.base->targets = {ObjectType::Chest};
  ch.move->search = true;
  // Placed behind the character, which starts out facing right, so it has to turn before it can
  // get closer.
  MakeTarget(-4, 0, ObjectType::Chest);
  LevelBuilt();
  Seconds(1);
  EXPECT_LT(ch.base->Facing().x, -0.5f);
  EXPECT_LT(ch.go->transform().position().x, -0.5f);
}

TEST_F(CharacterMoveTest, NoStepWhileAttacking) {
  MakeWall(0, -1, 40, 1);
  Character ch = MakeCharacter(0, 0, 1, true);
  ch.move->search = true;
  ch.attack->isAttacking = true;
  LevelBuilt();
  Seconds(0.5);
  EXPECT_NEAR(ch.go->transform().position().x, 0, 0.01f);
}

}  // namespace
}  // namespace characters_test
