// The per-frame gate, hazards through CollisionHitbox, meetings through CommunicationHitbox, the duel and
// the death steps.
#include "CharacterFixture.h"

#include "engine/physics/CircleCollider2D.h"

namespace characters_test {
namespace {

// Puts characters from the fixture through level messages, direct hazard calls or physics time,
// then reads what the test parts counted, such as updates, dies, met and attacked. The per-frame
// work needs LevelBuilt first, while the hazard and meeting tests run without it. Tests that loop
// over cases destroy their objects and run one frame before the next case, so that leftovers
// cannot touch the new characters.
class CharacterLifeTest : public CharacterFixture {};

// Counts attack updates around each change of state: 5 frames before LevelBuilt add 0, 5 after it
// give 5, and 5 after LevelEnded leave it at 5. The second character shows that death closes the
// same gate.
TEST_F(CharacterLifeTest, StepsOnlyWhileBuiltAliveAndPlaying) {
  Character c = MakeCharacter(0, 0, 3);
  EXPECT_TRUE(c.base->isInitialized);
  EXPECT_EQ(c.attack->currentAttackPriority, 3) << "Initialize copies the starting priority";
  Frames(5);
  EXPECT_EQ(c.attack->updates, 0) << "not before the level is built";
  LevelBuilt();
  Frames(5);
  EXPECT_EQ(c.attack->updates, 5);
  LevelEnded();
  Frames(5);
  EXPECT_EQ(c.attack->updates, 5);
  EXPECT_TRUE(c.base->isFinishGame);

  Character d = MakeCharacter(5, 0, 1);
  // Needed again because d was made after the first message and has not heard it. Its 2 frames
  // then count, and the 3 after Die do not.
  LevelBuilt();
  Frames(2);
  d.base->Die();
  Frames(3);
  EXPECT_EQ(d.attack->updates, 2);
}

TEST_F(CharacterLifeTest, DisabledCharacterStopsListening) {
  Character c = MakeCharacter(0, 0, 1);
  c.base->SetEnabled(false);
  LevelBuilt();
  EXPECT_FALSE(c.base->isLoadGameFinished);
  c.base->SetEnabled(true);
  LevelBuilt();
  EXPECT_TRUE(c.base->isLoadGameFinished);
}

TEST_F(CharacterLifeTest, DestroyStopsEverything) {
  Character c = MakeCharacter(0, 0, 1);
  LevelBuilt();
  c.base->Destroy();
  // The parts are still read after Destroy, even 3 frames later, so it has to shut the character
  // down without freeing them.
  EXPECT_TRUE(c.base->IsDead());
  EXPECT_FALSE(c.base->isInitialized);
  Frames(3);
  EXPECT_EQ(c.attack->updates, 0);
}

// Runs each hazard against two characters: one that has heard no level end and must die as the
// table says, and one after LevelEnded whose counters must stay at 0. No LevelBuilt is sent, so a
// hazard does not wait for the per-frame gate.
TEST_F(CharacterLifeTest, HazardsKillUntilTheLevelEnds) {
  struct Case {
    const char* name;
    void (*call)(game::CollisionHitbox*);
    // Expected counts on the living character. Burn gives 1 and 1, so a magma death is counted in
    // dies as well; a plain touch gives 0 and 0.
    int dies, magma;
  };
  const Case cases[] = {
      {"hit", [](game::CollisionHitbox* h) { h->OnHit(); }, 1, 0},
      {"burn", [](game::CollisionHitbox* h) { h->OnBurn(); }, 1, 1},
      {"freeze", [](game::CollisionHitbox* h) { h->OnFreeze(); }, 1, 0},
      {"clamp", [](game::CollisionHitbox* h) { h->OnClamp(); }, 1, 0},
      {"poison", [](game::CollisionHitbox* h) { h->OnPoison(); }, 1, 0},
      {"blast", [](game::CollisionHitbox* h) { h->OnExplosion({1, 2, 0}); }, 1, 0},
      {"blast, no point", [](game::CollisionHitbox* h) { h->OnExplosion(); }, 1, 0},
      {"touch", [](game::CollisionHitbox* h) { h->OnCollision(); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character live = MakeCharacter(0, 0, 1, false, true);
    // Has to come before LevelEnded below, which goes to this character too and would stop the
    // kill.
    c.call(live.hazards);
    EXPECT_EQ(live.base->dies, c.dies);
    EXPECT_EQ(live.base->magmaDies, c.magma);

    Character ended = MakeCharacter(3, 0, 1, false, true);
    LevelEnded();
    c.call(ended.hazards);
    EXPECT_EQ(ended.base->dies, 0);
    EXPECT_EQ(ended.base->magmaDies, 0);
    engine::Destroy(live.go);
    engine::Destroy(ended.go);
    Frames(1);
  }
}

TEST_F(CharacterLifeTest, FreezeShowsTheIce) {
  Character c = MakeCharacter(0, 0, 1, false, true);
  engine::GameObject* ice = engine::GameObject::Create("Ice", c.go);
  ice->SetActive(false);
  c.base->ice.Reset(ice);
  c.hazards->OnFreeze();
  EXPECT_TRUE(ice->activeSelf());
  EXPECT_EQ(c.base->dies, 1);
}

TEST_F(CharacterLifeTest, DeathIsReported) {
  Character c = MakeCharacter(0, 0, 1, false, true);
  c.hazards->OnHit();
  ASSERT_EQ(reports.all.size(), 1u);
  EXPECT_EQ(reports.all[0].Type, game::Condition::Enemy);
  EXPECT_EQ(reports.all[0].Interactive, game::Interactive::Destroy);
}

TEST_F(CharacterLifeTest, ContactsReachWhatReactsToTouch) {
  engine::GameObject* plate = MakeWall(0, -1, 4, 1);
  auto* counter = plate->AddComponent<TouchCounter>();
  MakeCharacter(0, 0.2f, 1, true, true);
  Seconds(0.5);
  EXPECT_EQ(counter->touches, 1);
}

// Meetings: both sides get their own contact; only the strictly stronger attacks.
TEST_F(CharacterLifeTest, MeetingsRunTheDuel) {
  struct Case {
    int a, b;
    bool aKillsB, bKillsA;
  };
  // With 2 vs 1, b dies once, a's attacked list holds one entry and a stays in its attacking
  // state. With 1 vs 1 both lists stay empty, yet both sides meet and turn.
  const Case cases[] = {{2, 1, true, false}, {1, 2, false, true}, {1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    Character a = MakeCharacter(0, 0, c.a, true, false, true);
    Character b = MakeCharacter(0.5f, 0, c.b, true, false, true);
    // There is no floor, so with gravity on the pair would fall during the 0.2 seconds.
    a.body->SetGravityScale(0);
    b.body->SetGravityScale(0);
    b.ground->SetEnabled(false);  // let the areas overlap without the bodies pushing apart
    Seconds(0.2);
    EXPECT_EQ(a.base->dies, c.bKillsA ? 1 : 0);
    EXPECT_EQ(b.base->dies, c.aKillsB ? 1 : 0);
    EXPECT_EQ(a.attack->attacked.size(), c.aKillsB ? 1u : 0u);
    EXPECT_EQ(b.attack->attacked.size(), c.bKillsA ? 1u : 0u);
    EXPECT_EQ(a.attack->isAttacking, c.aKillsB);
    // Each side that still lives when its contact arrives meets the other and turns to it (the one
    // killed first never gets its turn).
    if (!c.bKillsA) {
      ASSERT_EQ(a.hitbox->met.size(), 1u);
      EXPECT_EQ(a.hitbox->met[0], b.hitbox);
      EXPECT_GT(a.base->Facing().x, 0.5f);
    }
    if (!c.aKillsB) {
      ASSERT_EQ(b.hitbox->met.size(), 1u);
      EXPECT_EQ(b.hitbox->met[0], a.hitbox);
      EXPECT_LT(b.base->Facing().x, -0.5f);
    }
    engine::Destroy(a.go);
    engine::Destroy(b.go);
    Frames(1);
  }
}

TEST_F(CharacterLifeTest, DeadCharacterMeetsNobody) {
  Character a = MakeCharacter(0, 0, 2, true, false, true);
  Character b = MakeCharacter(0.5f, 0, 1, true, false, true);
  a.body->SetGravityScale(0);
  b.body->SetGravityScale(0);
  b.ground->SetEnabled(false);
  // Set by hand rather than through Die, so none of the death steps run and b still gets its
  // contact. The life check belongs to the side that meets: a records nobody, b records one.
  a.base->isDead = true;
  Seconds(0.2);
  EXPECT_TRUE(a.hitbox->met.empty());
  EXPECT_EQ(b.hitbox->met.size(), 1u);
}

TEST_F(CharacterLifeTest, AddPriorityAndEndAttack) {
  Character c = MakeCharacter(0, 0, 1);
  EXPECT_FALSE(c.attack->CanAttack(1));
  // Raises the current priority and leaves the starting one: 1 + 2 gives 3 beside an unchanged 1.
  // CanAttack is strict, so 3 beats 2 but not 3.
  c.attack->AddPriority(2);
  EXPECT_EQ(c.attack->CurrentAttackPriority(), 3);
  EXPECT_EQ(c.attack->OrginAttackPriority(), 1);
  EXPECT_TRUE(c.attack->CanAttack(2));
  EXPECT_FALSE(c.attack->CanAttack(3));
  c.attack->isAttacking = true;
  c.attack->EndAttack();
  EXPECT_FALSE(c.attack->IsAttacking());
}

TEST_F(CharacterLifeTest, RemoveColliderMovesGroundAndSwitchesOffTheRest) {
  Character c = MakeCharacter(0, 0, 1);
  engine::GameObject* extra = engine::GameObject::Create("Extra", c.go);
  auto* circle = extra->AddComponent<engine::CircleCollider2D>();
  c.base->colliderNeedDeactive.push_back(circle);
  c.base->layerDead = LevelLayers::TransparentFX;
  c.base->RemoveCollider();
  EXPECT_EQ(c.go->layer(), LevelLayers::TransparentFX);
  EXPECT_FALSE(circle->enabled());
}

TEST_F(CharacterLifeTest, MissingGhostSpawnsNothing) {
  Character c = MakeCharacter(0, 0, 1);
  const size_t before = c.go->transform().children().size();
  c.base->SpawnGhost();
  EXPECT_EQ(c.go->transform().children().size(), before);
}

}  // namespace
}  // namespace characters_test
