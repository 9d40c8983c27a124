// The target search: what is wanted, walls, the 10-unit reach, the unarmed hero's weapon rule, and the
// tell/let-go calls to the targets.
#include "CharacterFixture.h"

namespace characters_test {
namespace {

// Calls FindTarget directly, without a level or frames, and reads the outcome from Target() and
// from the counters that the test targets keep. The kinds wanted are set in targets first. The
// search looks both ahead and behind, each side cut short by a wall, then picks one candidate,
// lets go of the previous target and tells the new one.
class TargetSearchTest : public CharacterFixture {};

TEST_F(TargetSearchTest, ChoosesByRule) {
  struct Case {
    const char* name;
    bool isPlayer;
    bool hasWeapon;
    bool faceLeft;
    std::vector<std::pair<float, ObjectType>> things;  // x, kind
    int expected;                                       // index into things, -1 for none
  };
  // The first three rows place the same things: the sword at 6 wins over the goblin at 2 only for
  // a player without a weapon. Distance decides otherwise, and facing settles a tie, so turning
  // left changes the winner from index 1 to 0. The two reach rows put the limit between 10.3 and
  // 10.5.
  const Case cases[] = {
      {"unarmed hero prefers a far sword", true, false, false, {{6, ObjectType::Sword}, {2, ObjectType::Golbin}}, 0},
      {"armed hero takes the nearer goblin", true, true, false, {{6, ObjectType::Sword}, {2, ObjectType::Golbin}}, 1},
      {"no player: nearest", false, false, false, {{6, ObjectType::Sword}, {2, ObjectType::Golbin}}, 1},
      {"sword behind still wins", true, false, false, {{2, ObjectType::Golbin}, {-7, ObjectType::Sword}}, 1},
      {"equal distance: front wins", false, false, false, {{-3, ObjectType::Golbin}, {3, ObjectType::Golbin}}, 1},
      {"equal distance facing left: front wins", false, false, true,
       {{-3, ObjectType::Golbin}, {3, ObjectType::Golbin}}, 0},
      {"nearer behind wins", false, false, false, {{-2, ObjectType::Golbin}, {3, ObjectType::Golbin}}, 0},
      {"unwanted kind ignored", false, false, false, {{1.5f, ObjectType::Coin}, {4, ObjectType::Golbin}}, 1},
      {"within reach: 10 less half the box", false, false, false, {{10.3f, ObjectType::Golbin}}, 0},
      {"beyond reach", false, false, false, {{10.5f, ObjectType::Golbin}}, -1},
      {"nothing there", false, false, false, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character hero = MakeCharacter(0, 0, 1);
    hero.base->targets = {ObjectType::Golbin, ObjectType::Sword, ObjectType::Chest};
    if (c.faceLeft) hero.base->LookLeft();
    std::vector<TestTarget*> made;
    for (auto& [x, kind] : c.things) made.push_back(MakeTarget(x, 0, kind));
    hero.base->FindTarget(c.isPlayer, c.hasWeapon);
    engine::Transform* want = c.expected < 0 ? nullptr : &made[c.expected]->transform();
    EXPECT_EQ(hero.base->Target(), want);
    engine::Destroy(hero.go);
    for (TestTarget* t : made) engine::Destroy(t->gameObject());
    Frames(1);
  }
}

TEST_F(TargetSearchTest, WallsBoundTheSearchOnEachSide) {
  Character c = MakeCharacter(0, 0, 1);
  c.base->targets = {ObjectType::Golbin};
  MakeWall(3, 0, 0.2f, 4);
  MakeWall(-2, 0, 0.2f, 4);
  TestTarget* beyondFront = MakeTarget(5, 0, ObjectType::Golbin);
  TestTarget* beyondBack = MakeTarget(-2.5f, 0, ObjectType::Golbin);
  c.base->FindTarget(false, false);
  EXPECT_EQ(c.base->Target(), nullptr);

  // Stands at 2.2, in front of the wall at 3, so the same search now succeeds. The two goblins
  // behind the walls must not have been told by either call.
  TestTarget* inside = MakeTarget(2.2f, 0, ObjectType::Golbin);
  c.base->FindTarget(false, false);
  EXPECT_EQ(c.base->Target(), &inside->transform());
  EXPECT_EQ(beyondFront->had + beyondBack->had, 0);
}

// The wall's near face is at 0.8, which leaves less room than half the search box. That side is
// then skipped altogether: the goblin at 0.6 stands before the wall and is still not found, and
// the search settles on the one 4 units behind.
TEST_F(TargetSearchTest, WallCloserThanHalfTheBoxSearchesNothingThatWay) {
  Character c = MakeCharacter(0, 0, 1);
  c.base->targets = {ObjectType::Golbin};
  MakeWall(0.9f, 0, 0.2f, 4);  // 0.45 from the forward point
  TestTarget* front = MakeTarget(0.6f, 0, ObjectType::Golbin);
  TestTarget* back = MakeTarget(-4, 0, ObjectType::Golbin);
  c.base->FindTarget(false, false);
  EXPECT_EQ(c.base->Target(), &back->transform());
  EXPECT_EQ(front->had, 0);
}

TEST_F(TargetSearchTest, TellsTargetsEveryCallAndLetsGo) {
  Character c = MakeCharacter(0, 0, 1);
  c.base->targets = {ObjectType::Chest};
  TestTarget* chest = MakeTarget(2, 0, ObjectType::Chest);
  c.base->FindTarget(false, false);
  c.base->FindTarget(false, false);
  // Finding the same chest again lets go of it and tells it anew: the first call gives had 1 and
  // reset 0, the second had 2 and reset 1. Once the chest is out of reach, one more reset follows
  // and had stays at 2.
  EXPECT_EQ(chest->had, 2);
  EXPECT_EQ(chest->reset, 1);
  EXPECT_EQ(chest->by, c.base);

  chest->transform().SetPosition({20, 0, 0});
  c.base->FindTarget(false, false);
  EXPECT_EQ(c.base->Target(), nullptr);
  EXPECT_EQ(chest->reset, 2);
  EXPECT_EQ(chest->had, 2);
}

TEST_F(TargetSearchTest, CharactersAsTargetsLearnWhoSeeksThem) {
  Character hunter = MakeCharacter(0, 0, 2);
  hunter.base->targets = {ObjectType::Hero};
  Character prey = MakeCharacter(3, 0, 1);
  prey.base->kind = ObjectType::Hero;
  hunter.base->FindTarget(false, false);
  EXPECT_EQ(hunter.base->Target(), &prey.go->transform());
  EXPECT_EQ(prey.base->whoTarget.Get(), hunter.base);
  EXPECT_EQ(prey.base->GetTransform(), &prey.go->transform());
}

// The searcher is itself of a wanted kind and inside its own box, so it has to be left out as an
// object. The second bug, at 2, shows that its kind is not left out with it.
TEST_F(TargetSearchTest, SeekingItsOwnKindNeverFindsItself) {
  // The search box starts inside the searcher's body.
  Character bug = MakeCharacter(0, 0, 2);
  bug.base->kind = ObjectType::Bug;
  bug.base->targets = {ObjectType::Bug};
  bug.base->boxSize = {2, 1};
  bug.base->FindTarget(false, false);
  EXPECT_EQ(bug.base->Target(), nullptr);
  Character other = MakeCharacter(2, 0, 1);
  other.base->kind = ObjectType::Bug;
  bug.base->FindTarget(false, false);
  EXPECT_EQ(bug.base->Target(), &other.go->transform());
}

TEST_F(TargetSearchTest, DeadCharacterDropsItsTargetWithoutTelling) {
  Character c = MakeCharacter(0, 0, 1);
  c.base->targets = {ObjectType::Chest};
  TestTarget* chest = MakeTarget(2, 0, ObjectType::Chest);
  c.base->FindTarget(false, false);
  ASSERT_NE(c.base->Target(), nullptr);
  c.base->isDead = true;
  c.base->FindTarget(false, false);
  EXPECT_EQ(c.base->Target(), nullptr);
  // A living searcher would have called reset here. After a death the target hears nothing, so it
  // cannot count on that call to learn that nobody seeks it.
  EXPECT_EQ(chest->reset, 0);
}

// The search first tests whether anything wanted is in reach at all and skips the casts when not; it
// must answer exactly what the casts alone answer. A target walks past the searcher along several rows
// (in the box's band, grazing its edge, just outside), once as a body of its own and once with its
// collider on a child reaching into the band, with a wall on one side; every search is compared.
TEST_F(TargetSearchTest, TheReachTestNeverChangesTheAnswer) {
  struct Seen {
    bool target;                    // the walker is the target
    std::vector<float> hits;        // distances of the kept hits (only the walker can be hit)
    bool operator==(const Seen& o) const { return target == o.target && hits == o.hits; }
  };
  auto walk = [&](bool reachTest, float row, bool childCollider, bool wall) {
    game::CharacterBase::reachTest = reachTest;
    Character c = MakeCharacter(0, 0, 1);
    c.base->targets = {ObjectType::Golbin};
    engine::GameObject* w = wall ? MakeWall(-4, 0, 0.2f, 4) : nullptr;
    TestTarget* t = MakeTarget(14, row, ObjectType::Golbin);
    engine::GameObject* child = nullptr;
    if (childCollider) {
      // The body sits 2 above the row; its only collider hangs down to the row.
      t->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
      child = engine::GameObject::Create("Reach", t->gameObject());
      child->SetLayer(LevelLayers::Item);
      child->transform().SetLocalPosition({0, -2, 0});
      child->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.4f});
      t->transform().SetPosition({14, row + 2, 0});
    }
    std::vector<Seen> seen;
    for (int step = 0; step <= 140; ++step) {
      const float x = 14 - 0.2f * float(step);
      t->transform().SetPosition({x, childCollider ? row + 2 : row, 0});
      if (step == 70) c.base->LookLeft();
      c.base->FindTarget(false, false);
      Seen s{c.base->Target() == &t->transform(), {}};
      EXPECT_TRUE(s.target || !c.base->Target());
      for (const engine::RaycastHit2D& h : c.base->targethits) s.hits.push_back(h.distance);
      seen.push_back(s);
    }
    engine::Destroy(c.go);
    engine::Destroy(t->gameObject());
    if (w) engine::Destroy(w);
    Frames(1);
    game::CharacterBase::reachTest = true;
    return seen;
  };
  // Box rows: the search box is 1 high at y 0, the target 1 high (or the child 0.4 high).
  for (float row : {0.0f, 0.9f, 0.99f, 1.05f, -1.2f})
    for (bool childCollider : {false, true})
      for (bool wall : {false, true}) {
        SCOPED_TRACE("row " + std::to_string(row) + (childCollider ? ", child collider" : "") + (wall ? ", wall" : ""));
        const std::vector<Seen> cast = walk(false, row, childCollider, wall);
        const std::vector<Seen> tested = walk(true, row, childCollider, wall);
        ASSERT_EQ(cast.size(), tested.size());
        int found = 0;
        for (size_t i = 0; i < cast.size(); ++i) {
          EXPECT_TRUE(cast[i] == tested[i]) << "search " << i;
          found += cast[i].target;
        }
        if (row == 0.0f) {
          EXPECT_GT(found, 0) << "the walk passes through the search";
        }
      }
}

}  // namespace
}  // namespace characters_test
