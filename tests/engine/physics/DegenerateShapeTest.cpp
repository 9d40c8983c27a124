// Shapes Box2D cannot take (it asserts and aborts on them) are refused with a log line; the rest of the
// world keeps simulating.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class DegenerateShapeTest : public PhysicsTest {};

TEST_F(DegenerateShapeTest, FarHugeAndCollapsedShapesAreRefusedNotAsserted) {
  struct Case {
    const char* name;
    Vec2 bodyAt;      // the dynamic body
    Vec2 childAt;     // its collider's own object, a child
    Vec3 childScale;
    Vec2 size;
  };
  const Case cases[] = {
      {"ColliderFarFromItsBody", {0, 2}, {1e30f, 0}, {1, 1, 1}, {0.5f, 0.5f}},
      {"ColliderBeyondTheWorld", {0, 2}, {2e5f, 0}, {1, 1, 1}, {0.5f, 0.5f}},
      {"ScaledHugeNegative", {0, 2}, {0, 2}, {-1e30f, -1e30f, 1}, {1, 1}},
      {"SizedHuge", {0, 2}, {0, 2}, {1, 1, 1}, {1e30f, 1e30f}},
      {"CollapsedAtAFarCorner", {0, 2}, {9e4f, 9e4f}, {1e-6f, 1e-6f, 1}, {1, 1}},
  };
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    GameObject* root = Object(std::string(c.name), c.bodyAt);
    Body(root);
    GameObject* child = Object("Shape", c.childAt, root);
    child->transform().SetLocalScale(c.childScale);
    Box(child, c.size);
    Rigidbody2D* ball = Ball("Ball", {3, 2});
    Seconds(1);
    EXPECT_TRUE(log.Contains("[Physics]")) << "nothing refused";
    // The world still simulates: the ball fell onto the ground.
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    Destroy(root);
    Destroy(ball->gameObject());
    Frame();
  }
}

// Box2D moves a body's inertia to its centre of mass in float and aborts when that cancels to 0: a
// shape collapsed to its smallest size a few units from its body's origin did (a level's sword with no
// scale). Every way the mass is summed again must survive it: a shape added, one taken away, another
// body type, fixed rotation, set and automatic mass.
TEST_F(DegenerateShapeTest, ATinyShapeAwayFromItsBodysOriginKeepsTheBodyTurning) {
  struct Case {
    const char* name;
    bool autoMass;
    Vec2 childAt;
  };
  const Case cases[] = {
      {"SetMass", false, {5, -0.42f}},
      {"AutoMass", true, {5, -0.42f}},
      {"SetMassFarther", false, {90, 60}},
  };
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = Object(c.name, {0, 3});
    Rigidbody2D* rb = Body(root);
    rb->SetUseAutoMass(c.autoMass);
    if (!c.autoMass) rb->SetMass(0.5f);
    GameObject* child = Object("Blade", c.childAt, root);
    child->transform().SetLocalScale({0, 0, 1});
    Box(child, {0.7f, 0.14f});
    Frame();
    GameObject* other = Object("Guard", c.childAt, root);
    other->transform().SetLocalScale({0, 0, 1});
    Box(other, {0.8f, 0.35f});
    Frame();
    EXPECT_GT(rb->inertia(), 0.0f);
    Destroy(other);
    Frame();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Frame();
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->SetFreezeRotation(true);
    rb->SetFreezeRotation(false);
    Seconds(0.5);
    EXPECT_GT(rb->inertia(), 0.0f);
    if (!c.autoMass) {
      EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    }
    Destroy(root);
    Frame();
  }
}

// Ordinary bodies keep the mass Box2D gives them.
TEST_F(DegenerateShapeTest, AnOrdinaryBodysMassIsBox2DsOwn) {
  Rigidbody2D* box = DynamicBox("Box", {0, 3}, {2, 1});
  box->SetUseAutoMass(true);
  Frame();
  EXPECT_FLOAT_EQ(box->mass(), 2.0f);
  EXPECT_NEAR(box->inertia(), 2.0f * (4 + 1) / 12.0f, 1e-5f);
  box->SetUseAutoMass(false);
  box->SetMass(4);
  Frame();
  EXPECT_NEAR(box->inertia(), 4.0f * (4 + 1) / 12.0f, 1e-5f);
}

TEST_F(DegenerateShapeTest, BodiesAreNotMovedOutOfTheWorld) {
  Rigidbody2D* box = DynamicBox("Box", {0, 5});
  LogCapture log;
  box->SetPosition({3e30f, 0});
  box->MovePosition({-1e20f, 0});
  box->transform().SetPosition({1e29f, 1e29f, 0});
  Seconds(0.5);
  EXPECT_LT(std::fabs(box->position().x), 1.0f);
  EXPECT_TRUE(log.Contains("outside the world"));
}

}  // namespace
}  // namespace physics_test
