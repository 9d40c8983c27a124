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
