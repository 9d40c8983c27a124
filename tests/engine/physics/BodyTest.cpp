// Bodies, colliders and the transform sync that the game relies on.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Advances the physics world one fixed step at a time and compares poses, velocities, bounds and
// query results with values worked out by hand. Tests build a scene with the fixture's helpers,
// change it through the body, the collider or the transform, step, and read it back. Data flows
// both ways: a step writes the simulated pose to the transform, while a transform moved by code
// moves the body. Scale, mirroring and hierarchy changes also have to reach the shapes, in several
// tests before any step has run.
class BodyTest : public PhysicsTest {
 protected:
  // Exactly one fixed step per call.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Time::kFixedDeltaTime);
  }
};

TEST_F(BodyTest, FallingBodyLandsAndWritesItsPoseBackKeepingDepth) {
  Ground();
  Rigidbody2D* rb = DynamicBox("Crate", {0, 3});
  // Depth is not part of the 2D simulation, so z must pass through the write-back untouched, which
  // is why it is compared exactly below.
  rb->transform().SetPosition({0, 3, 7});
  Steps(100);
  Vec3 p = rb->transform().position();
  // At rest the centre of the box is half its height above the ground, whose top is at y = 0.
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_EQ(p.z, 7.0f);
  EXPECT_NEAR(rb->position().y, p.y, 1e-5f);
}

TEST_F(BodyTest, BodyTypesGravityScaleAndVelocity) {
  struct Case {
    const char* name;
    RigidbodyType2D type;
    float gravityScale;
    Vec2 velocity;
    Vec2 after;  // position after one second
    // The static case uses 0 because a static body must not move at all, even with a velocity set
    // on it.
    float tolerance;
  };
  // Box2D integrates semi-implicitly: 50 steps of 0.02 s fall 9.81 * 0.02^2 * (50 * 51 / 2) = 5.003.
  const Case cases[] = {
      {"falls", RigidbodyType2D::Dynamic, 1, {0, 0}, {0, -5.003f}, 0.01f},
      {"floats", RigidbodyType2D::Dynamic, 0, {1, 0}, {1, 0}, 1e-4f},
      {"rises", RigidbodyType2D::Dynamic, -1, {0, 0}, {0, 5.003f}, 0.01f},
      {"kinematic ignores gravity", RigidbodyType2D::Kinematic, 1, {0, 2}, {0, 2}, 1e-4f},
      {"static stays", RigidbodyType2D::Static, 1, {3, 3}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Object(c.name, {0, 0});
    Rigidbody2D* rb = Body(go, c.type);
    Circle(go, 0.1f);
    rb->SetGravityScale(c.gravityScale);
    rb->SetVelocity(c.velocity);
    // 50 steps of 0.02 s make one second, so a body moving at 1 unit per second without gravity
    // ends at x = 1.
    Steps(50);
    EXPECT_NEAR(go->transform().position().x, c.after.x, c.tolerance);
    EXPECT_NEAR(go->transform().position().y, c.after.y, c.tolerance);
    // Every case starts at the origin, so the object has to be gone before the next one is created
    // or the two would collide.
    DestroyImmediate(go);
  }
}

TEST_F(BodyTest, MassIsAutomaticOrAuthoredAndForcesUseIt) {
  Rigidbody2D* rb = DynamicBox("Block", {0, 0}, {2, 1});
  rb->SetGravityScale(0);
  rb->GetComponent<BoxCollider2D>()->SetDensity(3);
  rb->SetUseAutoMass(true);
  // The box is 2 by 1 with density 3, which gives 3 * 2 = 6.
  EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);  // density * area
  rb->SetUseAutoMass(false);
  rb->SetMass(2);
  EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  // An impulse changes the velocity at once, without a step: 4 / 2 = 2.
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
  // Cleared so that the next check sees only what the force adds: 100 / 2 * 0.02 = 1.
  rb->SetVelocity({0, 0});
  rb->AddForce({100, 0});  // for one step: dv = F / m * dt
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, FrozenAxesHoldAgainstPushes) {
  Ground();
  Rigidbody2D* both = DynamicBox("Both", {0, 2});
  // This body may only move vertically. The other one has just its x locked, which shows that each
  // flag works on its own.
  both->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  Rigidbody2D* onlyX = DynamicBox("OnlyX", {5, 2});
  onlyX->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  Steps(5);
  for (Rigidbody2D* rb : {both, onlyX}) {
    rb->AddForce({30, 0}, ForceMode2D::Impulse);
    rb->AddTorque(3, ForceMode2D::Impulse);
  }
  // Long enough for both the push and the fall to play out, so a lock that merely slowed the body
  // down would show as drift.
  Steps(100);
  EXPECT_NEAR(both->position().x, 0.0f, 0.01f);
  EXPECT_NEAR(both->rotation(), 0.0f, 0.01f);
  EXPECT_NEAR(both->position().y, 0.5f, 0.05f);  // still falls and lands
  EXPECT_NEAR(onlyX->position().x, 5.0f, 0.01f);
  EXPECT_GT(std::fabs(onlyX->rotation()), 1.0f);  // free to turn
  // Moving a locked body by code moves its lock along.
  both->transform().SetPosition({2, 3, 0});
  Steps(50);
  // Had the lock kept its old anchor, the body would have been pulled back towards x = 0.
  EXPECT_NEAR(both->position().x, 2.0f, 0.01f);
}

TEST_F(BodyTest, MaterialsSetFrictionAndBounce) {
  Ground();
  // The first value is friction and the second is bounciness.
  auto ice = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 0});
  auto rubber = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{1, 0});
  auto bouncy = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.4f, 0.8f});
  Rigidbody2D* onIce = DynamicBox("OnIce", {0, 0.5f});
  onIce->GetComponent<Collider2D>()->SetSharedMaterial(ice);
  Rigidbody2D* onRubber = DynamicBox("OnRubber", {10, 0.5f});
  onRubber->GetComponent<Collider2D>()->SetSharedMaterial(rubber);
  Rigidbody2D* ball = Ball("Ball", {-10, 3});
  ball->GetComponent<Collider2D>()->SetSharedMaterial(bouncy);
  // Both boxes settle on the ground before they are pushed, so friction acts from the start. The
  // ball is still falling at this point.
  Steps(5);
  onIce->SetVelocity({3, 0});
  onRubber->SetVelocity({3, 0});
  float highestRise = 0;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    // The peak is sampled after every step because gravity starts to eat into the rebound right
    // after the bounce. The ball falls 2.5 units and lands at about 7 units per second, so 0.8 of
    // that is roughly 5.6, well over the 3 asked for.
    highestRise = std::max(highestRise, ball->velocity().y);
  }
  EXPECT_NEAR(onIce->velocity().x, 3.0f, 0.01f);
  EXPECT_NEAR(onRubber->velocity().x, 0.0f, 0.01f);
  EXPECT_GT(highestRise, 3.0f);  // came off the ground at 0.8 of its landing speed
}

TEST_F(BodyTest, TransformMovedByCodeMovesTheBody) {
  Ground();
  Rigidbody2D* rb = DynamicBox("Crate", {0, 0.5f});
  // The crate comes to rest first, so its fall after the move shows that moving it also sets it
  // going again.
  Steps(30);
  rb->transform().SetPosition({5, 3, 0});
  rb->transform().SetLocalEulerAngles({0, 0, 30});
  // A query right away already sees it there.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), rb->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
  EXPECT_LT(rb->position().y, 3.0f);  // and it carries on falling from there
  Steps(100);
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, ScaleChangesRebuildTheShape) {
  GameObject* wall = Object("Wall", {5, 0});
  BoxCollider2D* box = Box(wall, {1, 1});
  // The near face of a wall one unit wide at x = 5 is at 4.5. Scaled to three units wide it moves
  // to 5 - 1.5 = 3.5.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-4f);
  wall->transform().SetLocalScale({3, 2, 1});
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-4f);
  EXPECT_NEAR(box->bounds().size().x, 3.0f, 1e-4f);
  EXPECT_NEAR(box->bounds().size().y, 2.0f, 1e-4f);

  // A collider below a body follows a scale change of the body's object too.
  Rigidbody2D* rb = DynamicBox("Grow", {0, 10});
  rb->SetGravityScale(0);
  // The arm sits one unit from the body, so doubling the parent's scale puts it at x = 2 and turns
  // the circle's width of 0.5 into 1.
  GameObject* arm = Object("Arm", {1, 10}, rb->gameObject());
  Circle(arm, 0.25f);
  rb->transform().SetLocalScale({2, 2, 1});
  Steps(1);
  Collider2D* armCollider = arm->GetComponent<Collider2D>();
  EXPECT_NEAR(armCollider->bounds().center().x, 2.0f, 1e-4f);
  EXPECT_NEAR(armCollider->bounds().size().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, MirroringFlipsShapesAndSurvivesTheWriteBack) {
  GameObject* knight = Object("Knight", {0, 0});
  BoxCollider2D* sword = Box(knight, {1, 0.2f}, {2, 0});
  EXPECT_NEAR(sword->bounds().center().x, 2.0f, 1e-4f);
  // Half a turn about y and a negative x scale are two ways to mirror an object. Both have to
  // carry the offset of 2 over to -2.
  knight->transform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_NEAR(sword->bounds().center().x, -2.0f, 1e-4f);
  // The turn is undone first, since two mirrorings together would cancel out.
  knight->transform().SetLocalEulerAngles({0, 0, 0});
  knight->transform().SetLocalScale({-1, 1, 1});
  EXPECT_NEAR(sword->bounds().center().x, -2.0f, 1e-4f);

  // A turning dynamic body keeps its mirror and draws at the body's angle.
  Rigidbody2D* rb = DynamicBox("Spinner", {10, 0});
  rb->SetGravityScale(0);
  // Without drag the spin stays constant: 90 degrees per second over 25 * 0.02 = 0.5 s gives 45.
  rb->SetAngularDrag(0);
  rb->transform().SetLocalEulerAngles({0, 180, 0});
  rb->SetAngularVelocity(90);
  Steps(25);
  EXPECT_NEAR(rb->rotation(), 45.0f, 0.1f);
  EXPECT_NEAR(rb->transform().WorldAngleZ(), 45.0f, 0.1f);
  EXPECT_TRUE(rb->transform().IsMirrored());
  // The write-back changes only the angle in the plane. If it overwrote the y turn, the sprite
  // would lose its facing after the first step.
  EXPECT_EQ(rb->transform().localEulerAngles().y, 180.0f);
}

TEST_F(BodyTest, CollidersJoinTheNearestBodyUpTheHierarchy) {
  GameObject* cart = Object("Cart", {0, 5});
  Rigidbody2D* cartBody = Body(cart);
  GameObject* wheel = Object("Wheel", {1, 5}, cart);
  CircleCollider2D* wheelCollider = Circle(wheel, 0.25f);
  GameObject* rock = Object("Rock", {10, 0});
  CircleCollider2D* rockCollider = Circle(rock, 0.5f);
  // The wheel has no body and joins its parent's. The rock has none anywhere above it and reports
  // null, although it still collides.
  EXPECT_EQ(wheelCollider->attachedRigidbody(), cartBody);
  EXPECT_EQ(rockCollider->attachedRigidbody(), nullptr);

  Steps(10);
  // Ten steps of free fall cover about 0.22 units, so the cart is near 4.78 by now.
  EXPECT_LT(wheel->transform().position().y, 4.9f);  // carried by the cart
  EXPECT_EQ(rock->transform().position().y, 0.0f);   // a body of its own, static

  // A body added later takes the collider over.
  Rigidbody2D* rockBody = Body(rock);
  EXPECT_EQ(rockCollider->attachedRigidbody(), rockBody);
  Steps(10);
  EXPECT_LT(rock->transform().position().y, -0.1f);

  // Without its body the wheel stays where it is, on a static body of its own.
  cartBody->SetEnabled(false);
  EXPECT_EQ(wheelCollider->attachedRigidbody(), nullptr);
  float y = wheel->transform().position().y;
  Steps(10);
  EXPECT_EQ(wheel->transform().position().y, y);
  EXPECT_TRUE(wheelCollider->OverlapPoint(wheel->transform().position().xy()));

  // Reparenting moves a collider to the new parent's body.
  wheel->transform().SetParent(&rock->transform(), true);
  // Checked without a step in between: the new attachment must already hold when SetParent
  // returns.
  EXPECT_EQ(wheelCollider->attachedRigidbody(), rockBody);
}

// A sleeping body is skipped by the solver, so every way of taking its support away has to wake
// it, or it would hang in the air.
TEST_F(BodyTest, SleepingBodiesWakeWhenTheirSupportGoes) {
  struct Case {
    const char* name;
    bool kinematic;  // the platform has a kinematic body (else it is a bare collider)
    std::function<void(GameObject* platform)> remove;
  };
  const Case cases[] = {
      {"kinematic platform moved by code", true, [](GameObject* p) { p->transform().SetPosition({10, 0, 0}); }},
      {"static platform moved by code", false, [](GameObject* p) { p->transform().Translate({0, -3, 0}); }},
      {"static platform's shape moved aside", false, [](GameObject* p) {
         p->GetComponent<BoxCollider2D>()->SetOffset({5, 0});
       }},
      {"collider disabled", false, [](GameObject* p) { p->GetComponent<Collider2D>()->SetEnabled(false); }},
      {"object deactivated", true, [](GameObject* p) { p->SetActive(false); }},
      {"body not simulated", true, [](GameObject* p) { p->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
      {"body becomes dynamic", true, [](GameObject* p) {
         p->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
         // Triple gravity makes the platform drop faster than the crate, so it cannot keep
         // carrying it down.
         p->GetComponent<Rigidbody2D>()->SetGravityScale(3);
       }},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* platform = Object("Platform", {x, 0});
    if (c.kinematic) Body(platform, RigidbodyType2D::Kinematic);
    Box(platform, {2, 0.2f});
    // The platform's top is at y = 0.1 and the crate is one unit high, so it starts just at rest
    // at 0.6.
    Rigidbody2D* crate = DynamicBox("Crate", {x, 0.6f}, {0.5f, 1});
    Steps(150);
    // Without a crate that is really asleep the rest of the case would prove nothing.
    ASSERT_FALSE(crate->IsAwake());
    float rest = crate->position().y;
    c.remove(platform);
    // 30 steps of free fall cover about 1.8 units, comfortably more than the one unit required.
    Steps(30);
    EXPECT_LT(crate->position().y, rest - 1.0f);
    // Old platforms and crates are not destroyed, so each case gets its own stretch of the world,
    // with room for the platform that jumps to x = 10.
    x += 20;
  }
}

TEST_F(BodyTest, MovePositionArrivesInOneStepAndStops) {
  GameObject* door = Object("Door", {0, 0});
  Rigidbody2D* rb = Body(door, RigidbodyType2D::Kinematic);
  Box(door, {1, 1});
  // The crate spans x from 1.6 to 2.6 and the door will end up covering 1 to 2, so they are bound
  // to meet.
  Rigidbody2D* crate = DynamicBox("Crate", {2.1f, 0});
  crate->SetGravityScale(0);
  rb->MovePosition({1.5f, 0});
  rb->MoveRotation(90);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 1e-2f);
  EXPECT_NEAR(door->transform().position().x, 1.5f, 1e-4f);
  // The door covers 1.5 units in 0.02 s, which takes 75 units per second. None of that speed may
  // remain after the step, or the door would fly on.
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_EQ(rb->angularVelocity(), 0.0f);
  EXPECT_GT(crate->velocity().x, 0.0f);  // pushed on the way, not passed through
  // Further than Box2D lets a body travel in one step: still there after the step.
  rb->MovePosition({-20, 5});
  Steps(1);
  EXPECT_NEAR(rb->position().x, -20.0f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
}

TEST_F(BodyTest, DegenerateSizesAreClampedAndLoggedOnce) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
    // A negative size is expected to be usable as it stands, so it is the one case that must stay
    // silent.
    bool logs;
  };
  const Case cases[] = {
      {"zero box", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({0, 1}); return c; }, true},
      {"tiny box", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({1.4e-45f, 2}); return c; }, true},
      {"nan box", [nan](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({nan, 1}); return c; }, true},
      {"infinite box", [inf](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({1, inf}); return c; }, true},
      {"negative box", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({-2, 1}); return c; }, false},
      {"zero circle", [](GameObject* g) { auto* c = g->AddComponent<CircleCollider2D>(); c->SetRadius(0); return c; }, true},
      {"nan circle", [nan](GameObject* g) { auto* c = g->AddComponent<CircleCollider2D>(); c->SetRadius(nan); return c; }, true},
      {"zero capsule", [](GameObject* g) { auto* c = g->AddComponent<CapsuleCollider2D>(); c->SetSize({0, 0}); return c; }, true},
      {"zero scale", [](GameObject* g) { g->transform().SetLocalScale({0, 0, 1}); return g->AddComponent<BoxCollider2D>(); }, true},
      {"nan offset", [nan](GameObject* g) { auto* c = g->AddComponent<CircleCollider2D>(); c->SetOffset({nan, 0}); return c; }, true},
      {"nan scale", [nan](GameObject* g) { g->transform().SetLocalScale({nan, 1, 1}); return g->AddComponent<BoxCollider2D>(); }, true},
  };
  Ground();
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the lines of earlier shapes out of the count.
    LogCapture log;
    GameObject* go = Object(c.name, {x, 1});
    Body(go);
    Collider2D* col = c.make(go);
    Steps(3);
    // The count after the first build is kept and must not grow when the shape is built again
    // below; otherwise an animated object would flood the log.
    size_t lines = log.Count("[Physics]");
    EXPECT_EQ(lines > 0, c.logs);
    col->SetOffset({0, 0.001f});  // rebuild
    go->transform().SetPosition({x, 1.5f, 0});
    Steps(3);
    EXPECT_EQ(log.Count("[Physics]"), lines) << "logged again";
    Bounds2D b = col->bounds();
    // Catches NaN or infinity getting through the clamp into the world, where it would spread to
    // anything that reads the bounds.
    EXPECT_TRUE(std::isfinite(b.size().x) && std::isfinite(b.size().y));
    x += 3;
  }
}

}  // namespace
}  // namespace physics_test
