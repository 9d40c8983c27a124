// Contact and trigger callbacks, the layer matrix, and what happens when things go away mid-contact.
#include <stdexcept>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// Records the collision and trigger callbacks that objects receive and compares them, order
// included, with an expected journal. Recorder components append entries that name the receiver,
// the event and the other object, as in "Ball:enter:Ground". Time is advanced with Seconds or
// Frame, and callbacks are delivered once a step is complete. Further components disable, destroy
// or throw from inside a callback to show that delivery copes with it. Recorders share one
// journal, so tests clear it between phases.
class ContactTest : public PhysicsTest {
 protected:
  // A ground with a recorder and a ball resting on it (its recorder too), journal cleared.
  Rigidbody2D* RestingBall() {
    Ground()->AddComponent<Recorder>(&journal);
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f});
    ball->gameObject()->AddComponent<Recorder>(&journal);
    Seconds(0.5);
    // Checking the landing here means that a later failure cannot be blamed on a ball that never
    // touched the ground.
    EXPECT_EQ(journal, (Journal{"Ground:enter:Ball", "Ball:enter:Ground"}));
    journal.clear();
    return ball;
  }
};

TEST_F(ContactTest, LandingIsOneEnterPerSideWithRelativeVelocityAndNormals) {
  GameObject* ground = Ground();
  auto* groundRec = ground->AddComponent<Recorder>(&journal);
  Rigidbody2D* stone = Ball("Stone", {0, 1.75f});  // falls 1.25: about 4.95 units/s at impact
  auto* stoneRec = stone->gameObject()->AddComponent<Recorder>(&journal);
  Seconds(2);
  // Two seconds include a long rest after the impact, so staying in contact must not add further
  // enters.
  EXPECT_EQ(journal, (Journal{"Ground:enter:Stone", "Stone:enter:Ground"}));

  ASSERT_EQ(stoneRec->collisions.size(), 1u);
  // Seen from the stone: collider is the other side and otherCollider is its own. The ground has
  // no Rigidbody2D component, so rigidbody is null.
  const Collision2D& s = stoneRec->collisions[0];
  EXPECT_EQ(s.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(s.otherCollider, stone->GetComponent<Collider2D>());
  EXPECT_EQ(s.rigidbody, nullptr);
  EXPECT_EQ(s.otherRigidbody, stone);
  EXPECT_EQ(s.gameObject, ground);
  // The value is the other side's velocity minus its own: 0 - (-4.95) = 4.95. The tolerance allows
  // for the impact falling between two steps.
  EXPECT_NEAR(s.relativeVelocity.y, 4.95f, 0.3f);  // the ground comes up at the stone
  EXPECT_NEAR(s.relativeVelocity.x, 0.0f, 1e-3f);
  ASSERT_GE(s.contactCount(), 1);
  EXPECT_NEAR(s.contacts[0].normal.y, 1.0f, 1e-4f);  // from the ground towards the stone
  EXPECT_NEAR(s.contacts[0].point.y, 0.0f, 0.05f);

  ASSERT_EQ(groundRec->collisions.size(), 1u);
  const Collision2D& g = groundRec->collisions[0];
  EXPECT_EQ(g.gameObject, stone->gameObject());
  EXPECT_EQ(g.rigidbody, stone);
  // Both sides describe the same impact, so velocity and normal are the same with the sign turned
  // round.
  EXPECT_NEAR(g.relativeVelocity.y, -s.relativeVelocity.y, 1e-5f);
  EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST_F(ContactTest, TriggerEntersAndExitsOnceForAMultiShapeCollider) {
  GameObject* zone = Object("Zone", {0, 2});
  auto* capsule = zone->AddComponent<CapsuleCollider2D>();  // a box and two circles
  capsule->SetSize({3, 1});
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetIsTrigger(true);
  zone->AddComponent<Recorder>(&journal);
  Rigidbody2D* ball = Ball("Ball", {0, 5}, 0.3f);
  ball->gameObject()->AddComponent<Recorder>(&journal);
  // In 1.5 s the ball falls about 11 units from y = 5, right through the zone at y = 2, so both
  // enter and exit must have happened.
  Seconds(1.5);
  EXPECT_EQ(journal, (Journal{"Zone:trigger-enter:Ball", "Ball:trigger-enter:Zone", "Zone:trigger-exit:Ball",
                              "Ball:trigger-exit:Zone"}));
}

TEST_F(ContactTest, CallbacksComeAfterTheStepAndMayChangeTheWorld) {
  struct Checker : Component {
    // The starting values differ on purpose: the equality check below cannot pass unless the
    // callback ran.
    float transformY = 0, bodyY = 1;
    bool queried = false;
    void OnCollisionEnter2D(const Collision2D& c) override {
      transformY = transform().position().y;
      bodyY = GetComponent<Rigidbody2D>()->position().y;
      queried = bool(Physics2D::Raycast(transform().position().xy(), {0, -1}));
      c.otherCollider->SetEnabled(false);  // changing physics here is allowed
      // The ground is moved as well, so both sides of the contact being delivered are changed from
      // within it.
      c.collider->transform().SetPosition({0, -10, 0});
    }
  };
  Ground();
  Rigidbody2D* ball = Ball("Ball", {0, 1});
  auto* checker = ball->gameObject()->AddComponent<Checker>();
  Seconds(1);
  EXPECT_EQ(checker->transformY, checker->bodyY);  // poses were written back before the callback
  EXPECT_TRUE(checker->queried);
  EXPECT_LT(ball->position().y, -1.0f);  // fell on once its collider was off
}

TEST_F(ContactTest, DisablingOrDeactivatingEndsContactsForWhoIsStillActive) {
  Rigidbody2D* ball = RestingBall();
  // Both objects stay active and only the shape is gone, so each side is told about the exit.
  ball->GetComponent<Collider2D>()->SetEnabled(false);
  Frame();
  Frame();
  EXPECT_EQ(journal, (Journal{"Ground:exit:Ball", "Ball:exit:Ground"}));
  journal.clear();
  DestroyImmediate(ball->gameObject());

  ball = Ball("Ball2", {3, 0.5f});
  ball->gameObject()->AddComponent<Recorder>(&journal);
  Seconds(0.5);
  EXPECT_EQ(journal, (Journal{"Ground:enter:Ball2", "Ball2:enter:Ground"}));
  journal.clear();
  ball->gameObject()->SetActive(false);
  Frame();
  Frame();
  // The inactive ball gets no callback, but the ground still has to learn that the contact ended.
  EXPECT_EQ(journal, (Journal{"Ground:exit:Ball2"}));
  journal.clear();
  // Coming back counts as a new contact, so both sides get a fresh enter.
  ball->gameObject()->SetActive(true);
  Seconds(0.5);
  EXPECT_EQ(journal, (Journal{"Ground:enter:Ball2", "Ball2:enter:Ground"}));
}

TEST_F(ContactTest, ADestroyedObjectLeavesNoCallbackBehind) {
  Rigidbody2D* ball = RestingBall();
  Destroy(ball->gameObject());
  Seconds(0.5);
  // Neither side hears of the exit when one of them is destroyed, not even the ground.
  EXPECT_TRUE(journal.empty());

  // A component removed during delivery is not called; one that throws does not stop the others.
  struct Killer : Component {
    Handle<Component> victim;
    void OnCollisionEnter2D(const Collision2D&) override { DestroyImmediate(victim.Get()); }
  };
  struct Thrower : Component {
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
  };
  LogCapture log;
  Rigidbody2D* crate = DynamicBox("Crate", {5, 1});
  // The order of adding matters, since callbacks run in that order: the thrower comes before
  // everyone, and the killer removes the victim before its turn. Only the survivor is left to
  // write an entry.
  crate->gameObject()->AddComponent<Thrower>();
  auto* killer = crate->gameObject()->AddComponent<Killer>();
  killer->victim = crate->gameObject()->AddComponent<Recorder>(&journal, "victim");
  crate->gameObject()->AddComponent<Recorder>(&journal, "survivor");
  Seconds(1);
  EXPECT_EQ(journal, (Journal{"Ground:enter:Crate", "survivor:enter:Ground"}));
  EXPECT_TRUE(log.Contains("boom"));

  // An object destroyed at once by the other side's callback gets nothing.
  struct Crusher : Component {
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (c.gameObject->name() == "Doomed") DestroyImmediate(c.gameObject);
    }
  };
  journal.clear();
  // Added after the ground's recorder, so the ground's entry is written before Doomed is
  // destroyed. The ground is called first, which leaves Doomed without a callback of its own.
  Engine::Current()->Find("Ground")->AddComponent<Crusher>();
  Rigidbody2D* doomed = Ball("Doomed", {10, 1});
  doomed->gameObject()->AddComponent<Recorder>(&journal);
  Seconds(1);
  EXPECT_EQ(journal, (Journal{"Ground:enter:Doomed"}));
  EXPECT_EQ(Engine::Current()->Find("Doomed"), nullptr);
}

TEST_F(ContactTest, RebuildingATouchingShapeReportsNothing) {
  Rigidbody2D* ball = RestingBall();
  // The changes are small enough to keep the two touching, so the rebuild of the shape must not
  // surface as an exit and a new enter.
  ball->transform().SetLocalScale({1.02f, 1.02f, 1});
  Seconds(0.2);
  ball->GetComponent<Collider2D>()->SetOffset({0.01f, 0});
  Seconds(0.2);
  Engine::Current()->Find("Ground")->transform().SetLocalScale({1, 1.01f, 1});
  Seconds(0.5);
  EXPECT_TRUE(journal.empty());
  // Turning into a trigger is a change of kind: the collision ends and a trigger begins.
  ball->GetComponent<Collider2D>()->SetIsTrigger(true);
  // A trigger no longer holds the ball up. Without gravity and speed it stays overlapping the
  // ground, so no trigger exit follows.
  ball->SetGravityScale(0);
  ball->SetVelocity({0, 0});
  Frame();
  Frame();
  EXPECT_EQ(journal, (Journal{"Ground:exit:Ball", "Ball:exit:Ground", "Ground:trigger-enter:Ball",
                              "Ball:trigger-enter:Ground"}));
}

TEST_F(ContactTest, ChildCollidersReportToTheirBodysObjectToo) {
  Ground()->AddComponent<Recorder>(&journal);
  GameObject* hero = Object("Hero", {0, 2});
  Body(hero);
  hero->AddComponent<Recorder>(&journal);
  GameObject* feet = Object("Feet", {0, 1.5f}, hero);
  Box(feet, {0.5f, 0.2f});
  feet->AddComponent<Recorder>(&journal);
  Seconds(1.5);
  // The ground sees Hero, the object that owns the body, and not Feet. On the other side the
  // collider's own object is called first, then the body's.
  EXPECT_EQ(journal, (Journal{"Ground:enter:Hero", "Feet:enter:Ground", "Hero:enter:Ground"}));
}

TEST_F(ContactTest, TheLayerMatrixFiltersContactsAndTriggers) {
  struct Case {
    const char* name;
    int ball, ground;
    bool lands;
  };
  Physics2D::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8), since the matrix has to be symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1u << 9));
  const Case cases[] = {{"ignored pair", 8, 9, false}, {"other pair", 8, 0, true}, {"same layer", 9, 9, true}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* ground = Object("Floor", {x, -0.5f});
    ground->SetLayer(c.ground);
    Box(ground, {2, 1});
    Rigidbody2D* ball = Ball("Ball", {x, 1});
    ball->gameObject()->SetLayer(c.ball);
    GameObject* zone = Object("Zone", {x, 2});
    zone->SetLayer(c.ground);
    Box(zone, {2, 0.5f})->SetIsTrigger(true);
    zone->AddComponent<Recorder>(&journal);
    ball->transform().SetPosition({x, 3, 0});
    // The ball was created near the floor and then lifted above the zone, so anything recorded
    // during that setup is thrown away before the fall.
    journal.clear();
    Seconds(1.5);
    // An ignored pair falls through zone and floor alike and ends far below 0, with no entry in
    // the journal.
    EXPECT_EQ(ball->position().y > 0, c.lands);
    EXPECT_EQ(!journal.empty(), c.lands) << "trigger";
    x += 5;
  }

  LogCapture log;
  // Layer 40 does not fit a 32-bit mask, so the call is expected to be reported in the log.
  Physics2D::IgnoreLayerCollision(40, 0);
  EXPECT_TRUE(log.Contains("[Physics]"));
}

TEST_F(ContactTest, MovingARestingObjectToAnIgnoredLayerDropsIt) {
  Rigidbody2D* ball = RestingBall();
  Physics2D::IgnoreLayerCollision(8, 0);
  // The pair was already touching when the filter began to apply, so the existing contact has to
  // be dropped and both sides told.
  ball->gameObject()->SetLayer(8);
  Seconds(0.5);
  EXPECT_LT(ball->position().y, 0.0f);
  EXPECT_EQ(journal, (Journal{"Ground:exit:Ball", "Ball:exit:Ground"}));
}

}  // namespace
}  // namespace physics_test
