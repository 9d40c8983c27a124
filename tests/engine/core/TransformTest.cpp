/*
 * Checks how transforms combine through a parent: world position and angle, mirroring, reparenting
 * and the change flag. Each test makes its own Engine first, since GameObject::Create depends on
 * one without taking it as an argument.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ParentedPointsFollowPositionRotationAndScale) {
  Engine e;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  p->transform().SetLocalPosition({1, 2, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 1});
  c->transform().SetLocalPosition({1, 0, 5});
  // Scale, then rotate, then move: (1,0,5) becomes (2,0,5), turns by 90 degrees to (0,2,5), and
  // adding (1,2,0) gives (1,4,5).
  ExpectNear(c->transform().position(), {1, 4, 5});
  EXPECT_NEAR(c->transform().WorldAngleZ(), 90, 1e-4f);
  // Sets a world position, which has to be converted back through the parent's move, turn and
  // scale.
  c->transform().SetPosition({0, 0, 0});
  ExpectNear(c->transform().position(), {0, 0, 0});
}

TEST(Transform, YRotation180MirrorsX) {
  Engine e;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p);
  p->transform().SetLocalEulerAngles({0, 180, 0});
  c->transform().SetLocalPosition({1, 1, 0});
  ExpectNear(c->transform().position(), {-1, 1, 0});
  EXPECT_TRUE(c->transform().IsMirrored());
  // A z rotation inside a mirrored parent turns the other way on screen.
  c->transform().SetLocalEulerAngles({0, 0, 30});
  EXPECT_NEAR(c->transform().WorldAngleZ(), -30, 1e-3f);
}

TEST(Transform, ReparentKeepsWorldPoseAndRejectsCycles) {
  Engine e;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform().SetLocalPosition({3, 0, 0});
  b->transform().SetLocalPosition({1, 1, 0});
  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), {1, 1, 0});
  // The local position is recomputed to hold the world pose: 1 - 3 = -2 in x.
  ExpectNear(b->transform().localPosition(), {-2, 1, 0});
  a->transform().SetParent(&b->transform());  // would be a cycle
  // b is already a child of a, so the request is ignored and a stays a root.
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(Transform, ChangeFlagReachesDescendants) {
  Engine e;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a);
  // Both flags are cleared first, so a true below can only come from the scale change.
  a->transform().hasChanged = b->transform().hasChanged = false;
  a->transform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(b->transform().hasChanged);
}

}  // namespace
