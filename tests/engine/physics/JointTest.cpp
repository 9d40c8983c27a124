// Hinges and distance joints: holding, limits, re-anchoring at run time, release and body loss.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class JointTest : public PhysicsTest {
 protected:
  // A dynamic body with no collider, hung `length` below a world point by a distance joint on itself.
  DistanceJoint2D* Pendulum(const std::string& name, Vec2 pivot, Vec2 bob) {
    GameObject* go = Object(name, bob);
    Body(go);
    auto* j = go->AddComponent<DistanceJoint2D>();
    j->SetConnectedAnchor(pivot);  // a world point: no connected body; the distance is worked out
    return j;
  }
  static float Dist(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
};

TEST_F(JointTest, HingeHoldsItsPivotAndKeepsWithinLimits) {
  GameObject* door = Object("Door", {1, 0});
  Rigidbody2D* rb = Body(door);
  Box(door, {2, 0.2f});
  auto* hinge = door->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});  // the door's left end, on the world
  GameObject* flap = Object("Flap", {11, 0});
  Body(flap);
  Box(flap, {2, 0.2f});
  auto* limited = flap->AddComponent<HingeJoint2D>();
  limited->SetAnchor({-1, 0});
  limited->SetUseLimits(true);
  limited->SetLimits({-10, 10});

  for (int i = 0; i < 8; ++i) {
    Seconds(0.25);
    EXPECT_LT(Dist(door->transform().TransformPoint({-1, 0, 0}).xy(), {0, 0}), 0.01f);
    EXPECT_LT(Dist(flap->transform().TransformPoint({-1, 0, 0}).xy(), {10, 0}), 0.01f);
    // Box2D lets a limit give by its angular slop (2 degrees).
    EXPECT_GE(limited->jointAngle(), -12.5f);
    EXPECT_LE(limited->jointAngle(), 12.5f);
  }
  EXPECT_LT(rb->rotation(), -20.0f);  // the free one swung well down
  EXPECT_NEAR(limited->jointAngle(), -10.0f, 2.5f);
  EXPECT_EQ(hinge->connectedAnchor(), Vec2(0, 0));  // worked out: the pivot in world space
}

TEST_F(JointTest, DistanceJointIsARodOrARope) {
  DistanceJoint2D* rod = Pendulum("Rod", {0, 5}, {2, 5});
  DistanceJoint2D* rope = Pendulum("Rope", {10, 5}, {11, 5});
  rope->SetMaxDistanceOnly(true);
  rope->SetDistance(2);  // slack: one unit to fall before it holds
  Seconds(0.1);
  EXPECT_NEAR(rod->distance(), 2.0f, 1e-5f);
  EXPECT_LT(Dist(rope->transform().position().xy(), {10, 5}), 1.9f);
  for (int i = 0; i < 8; ++i) {
    Seconds(0.25);
    EXPECT_NEAR(Dist(rod->transform().position().xy(), {0, 5}), 2.0f, 0.02f);
    EXPECT_LT(Dist(rope->transform().position().xy(), {10, 5}), 2.02f);
  }
  EXPECT_TRUE(rod->IsActive());
}

TEST_F(JointTest, CuttingARopeReanchorsTheJointOnANewBody) {
  // The rope's anchor holds a chest two units below through a distance joint.
  GameObject* anchor = Object("RopeAnchor", {0, 5});
  Body(anchor, RigidbodyType2D::Static);
  GameObject* chest = Object("Chest", {0, 3});
  Rigidbody2D* chestBody = Body(chest);
  Box(chest, {0.5f, 0.5f});
  auto* joint = anchor->AddComponent<DistanceJoint2D>();
  joint->SetConnectedBody(chestBody);
  Seconds(1);
  EXPECT_NEAR(joint->distance(), 2.0f, 1e-4f);
  EXPECT_NEAR(chest->transform().position().y, 3.0f, 0.01f);

  // Cut at (0, 4): a free body there takes the joint's loose end.
  Vec2 cut{0, 4};
  GameObject* loose = Object("Cut", cut);
  Rigidbody2D* looseBody = Body(loose);
  looseBody->SetFreezeRotation(true);
  Vec2 oldConnectedAnchor = joint->connectedAnchor();
  joint->SetConnectedBody(looseBody);
  joint->SetDistance(((cut - Vec2{0, 5}) + oldConnectedAnchor).Length());
  joint->SetConnectedAnchor({0, 0});
  Seconds(1);
  EXPECT_EQ(joint->connectedBody(), looseBody);
  EXPECT_TRUE(joint->IsActive());
  EXPECT_NEAR(joint->distance(), 1.0f, 1e-5f);
  EXPECT_NEAR(Dist(loose->transform().position().xy(), {0, 5}), 1.0f, 0.02f);
  EXPECT_LT(chest->transform().position().y, -1.0f);  // nothing holds the chest any more
}

TEST_F(JointTest, ReleasingAndLosingBodies) {
  // Disabling the joint lets go; enabling it again holds at the same length.
  DistanceJoint2D* swing = Pendulum("Swing", {0, 5}, {0, 3});
  Seconds(0.2);
  swing->SetEnabled(false);
  Seconds(0.2);
  EXPECT_GT(Dist(swing->transform().position().xy(), {0, 5}), 2.1f);
  swing->SetEnabled(true);
  Seconds(1);
  EXPECT_NEAR(Dist(swing->transform().position().xy(), {0, 5}), 2.0f, 0.05f);

  // The connected body deactivated: the joint is off until it comes back.
  GameObject* anchor = Object("Anchor", {10, 5});
  Body(anchor, RigidbodyType2D::Static);
  GameObject* bob = Object("Bob", {10, 3});
  Rigidbody2D* bobBody = Body(bob);
  bobBody->SetGravityScale(0);
  auto* joint = anchor->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(bobBody);
  Seconds(0.1);
  EXPECT_TRUE(joint->IsActive());
  bob->SetActive(false);
  Seconds(0.1);
  EXPECT_FALSE(joint->IsActive());
  bob->SetActive(true);
  Seconds(0.1);
  EXPECT_TRUE(joint->IsActive());

  // The connected body destroyed: the joint stays off, nothing dangles.
  Destroy(bob);
  Seconds(0.2);
  EXPECT_FALSE(joint->IsActive());
  EXPECT_EQ(joint->connectedBody(), nullptr);

  // The joint's own object destroyed with the joint on it: the other side just goes free.
  GameObject* holder = Object("Holder", {20, 5});
  Body(holder, RigidbodyType2D::Static);
  Rigidbody2D* hung = Body(Object("Hung", {20, 3}));
  holder->AddComponent<DistanceJoint2D>()->SetConnectedBody(hung);
  Seconds(0.2);
  EXPECT_NEAR(hung->position().y, 3.0f, 0.01f);
  Destroy(holder);
  Seconds(0.5);
  EXPECT_LT(hung->position().y, 2.0f);
}

TEST_F(JointTest, AutoConfiguredAnchorsBreakingAndBadConnections) {
  GameObject* left = Object("Left", {0, 0});
  Body(left, RigidbodyType2D::Static);
  GameObject* right = Object("Right", {2, 0});
  Body(right)->SetGravityScale(0);
  auto* hinge = right->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  hinge->SetConnectedBody(left->GetComponent<Rigidbody2D>());
  Frame();
  Frame();
  EXPECT_EQ(hinge->connectedAnchor(), Vec2(1, 0));  // the same world point, in the left body's space

  // Weighs 9.81: a joint that takes 5 breaks and goes away.
  DistanceJoint2D* weak = Pendulum("Weak", {10, 5}, {10, 3});
  weak->SetBreakForce(5);
  Seconds(0.2);
  EXPECT_EQ(Engine::Current()->Find("Weak")->GetComponent<DistanceJoint2D>(), nullptr);
  EXPECT_LT(Engine::Current()->Find("Weak")->transform().position().y, 2.9f);

  LogCapture log;
  GameObject* selfish = Object("Selfish", {20, 0});
  auto* self = selfish->AddComponent<DistanceJoint2D>();  // no body yet: stays off quietly
  Frame();
  Frame();
  EXPECT_FALSE(self->IsActive());
  self->SetConnectedBody(Body(selfish));
  Frame();
  Frame();
  EXPECT_FALSE(self->IsActive());
  EXPECT_TRUE(log.Contains("connected to its own body"));
}

}  // namespace
}  // namespace physics_test
