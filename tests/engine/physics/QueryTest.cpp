// Casts and overlaps: order, distances, masks, start-inside and the edge lengths.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Three unit boxes along +x whose near faces are at 1.5, 3.5 and 5.5.
class QueryTest : public PhysicsTest {
 protected:
  // The base SetUp must run first, since the boxes need the engine and its physics in place. They
  // get no Rigidbody2D, which is why hits on them report a null rigidbody.
  void SetUp() override {
    PhysicsTest::SetUp();
    a = Box(Object("A", {2, 0}), {1, 1});
    b = Box(Object("B", {4, 0}), {1, 1});
    c = Box(Object("C", {6, 0}), {1, 1});
  }
  // Keeps the order of the hits, so comparing the result checks the sorting as well as which
  // colliders were hit.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->name());
    return out;
  }
  using Names_t = std::vector<std::string>;
  BoxCollider2D *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(QueryTest, RaycastAllIsSortedWithPointsNormalsAndDistances) {
  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10);  // the direction need not be a unit vector
  ASSERT_EQ(Names(hits), (Names_t{"A", "B", "C"}));
  const float near[] = {1.5f, 3.5f, 5.5f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(hits[i].distance, near[i], 1e-5f);
    // The fraction is the distance over the cast length of 10, so the face at 1.5 gives 0.15. If
    // the direction's length of 2 counted too, it would be 0.075.
    EXPECT_NEAR(hits[i].fraction, near[i] / 10, 1e-6f);
    EXPECT_NEAR(hits[i].point.x, near[i], 1e-5f);
    EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(hits[i].rigidbody, nullptr);
  }
  RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider, a);
  EXPECT_EQ(first.transform(), &a->transform());
  // The two lengths bracket A's near face at 1.5: 1.4 falls short and 1.6 reaches it.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 1.6f).collider, a);
  // A linecast takes its length from its end points, so 3.6 gets past B's face at 3.5 but not as
  // far as C's at 5.5.
  EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {3.6f, 0})), (Names_t{"A", "B"}));
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {1.4f, 0}).collider, nullptr);
  // Reused storage.
  std::vector<RaycastHit2D> buffer;
  // A length of 4 reaches the faces at 1.5 and 3.5 only, hence two hits. The second cast points
  // away from the boxes and must also clear the hits left in the buffer.
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, buffer, 4), 2);
  EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {-1, 0}, buffer, 4), 0);
  EXPECT_TRUE(buffer.empty());
}

TEST_F(QueryTest, LayerMasksAndTheIgnoreRaycastLayer) {
  b->gameObject()->SetLayer(8);
  c->gameObject()->SetLayer(Layers::kIgnoreRaycastLayer);
  // With no mask given, C's layer is left out. Passing kAllLayers brings it back.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Names_t{"A", "B"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::kAllLayers)), (Names_t{"A", "B", "C"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, 1u << 8)), (Names_t{"B"}));
  // An explicit mask is taken as it stands: the complement of bit 8 drops B but still holds C's
  // layer.
  EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10, ~(1u << 8))), (Names_t{"A", "C"}));
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, 1u << 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, 1u << 8), b);
}

TEST_F(QueryTest, CastsStartingInsideHitAtZeroUnlessTurnedOff) {
  auto hits = Physics2D::RaycastAll({2, 0}, {1, 0});
  ASSERT_EQ(Names(hits), (Names_t{"A", "B", "C"}));
  // The ray starts at A's centre, so there is no surface crossing to report. The hit has distance
  // 0, the origin as its point and the reversed direction as its normal.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vec2(2, 0));
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
  EXPECT_NEAR(hits[1].distance, 1.5f, 1e-5f);
  // This box spans x from 2.1 to 2.3, wholly inside A, which ends at 2.5.
  RaycastHit2D box = Physics2D::BoxCast({2.2f, 0}, {0.2f, 0.2f}, 0, {1, 0});
  EXPECT_EQ(box.collider, a);
  EXPECT_EQ(box.distance, 0.0f);
  EXPECT_EQ(box.normal, Vec2(-1, 0));

  // With the switch off, a collider that holds the start is skipped even though the cast leaves
  // through its far side, so B comes first.
  Physics2D::queriesStartInColliders = false;
  EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider, b);
  EXPECT_EQ(Physics2D::BoxCast({2.2f, 0}, {0.2f, 0.2f}, 0, {1, 0}).collider, b);
}

TEST_F(QueryTest, NegativeLengthCastsNothingAndZeroLengthOnlyWhatItStartsIn) {
  // From inside A, so that even a start overlap would show.
  EXPECT_FALSE(Physics2D::Raycast({2, 0}, {1, 0}, -1));
  // A length just below zero still counts as negative. Rounding it to zero would return A.
  EXPECT_TRUE(Physics2D::RaycastAll({2, 0}, {1, 0}, -0.001f).empty());
  EXPECT_FALSE(Physics2D::BoxCast({2, 0}, {1, 1}, 0, {1, 0}, -1));
  EXPECT_TRUE(Physics2D::BoxCastAll({2, 0}, {1, 1}, 0, {1, 0}, -1).empty());
  EXPECT_FALSE(Physics2D::CircleCast({2, 0}, 0.5f, {1, 0}, -1));

  // A zero-length cast acts as an overlap test at its start: A is found from (2, 0), while nothing
  // covers (0, 0).
  EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0}, 0)), (Names_t{"A"}));
  EXPECT_EQ(Names(Physics2D::BoxCastAll({2, 0}, {1, 1}, 0, {1, 0}, 0)), (Names_t{"A"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 0).empty());
  EXPECT_EQ(Physics2D::Linecast({2, 0}, {2, 0}).collider, a);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));  // no direction
  // A length too small to move the end point behaves as zero (Box2D would assert on it).
  EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0}, 1.4e-45f)), (Names_t{"A"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 1e-9f).empty());
}

TEST_F(QueryTest, BoxAndCircleCastsStopAtTheExactContact) {
  GameObject* wall = Object("Wall", {0, 10});
  Box(wall, {8, 1});  // bottom face at 9.5
  GameObject* post = Object("Post", {5, 20});
  Circle(post, 0.5f);

  struct Case {
    const char* name;
    Vec2 origin;
    Vec2 size;
    float angle;
    Vec2 dir;
    float distance;
    // A value of (0, 0) marks a row whose normal is not compared.
    Vec2 normal;
  };
  // Face to face, the wall's bottom at 9.5 less the half height 0.5 gives 9. Turned by 45 degrees,
  // the box reaches half its diagonal, about 0.707, above its centre, which gives about 8.793. In
  // the last row the box's right corner is at x = 4.7, 0.3 left of the post's centre, where the
  // circle's edge lies sqrt(0.25 - 0.09) = 0.4 below y = 20. Taking off the half height and the
  // start gives 20 - 0.4 - 0.5 - 12 = 7.1.
  const Case cases[] = {
      {"face to face", {0, 0}, {1, 1}, 0, {0, 1}, 9.0f, {0, -1}},
      {"corner first", {0, 0}, {1, 1}, 45, {0, 1}, 9.5f - std::sqrt(0.5f), {0, -1}},
      {"box corner on a circle", {4.2f, 12}, {1, 1}, 0, {0, 1}, 20 - 0.4f - 0.5f - 12, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D h = Physics2D::BoxCast(c.origin, c.size, c.angle, c.dir, 100, 1u << 0);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.distance, c.distance, 1e-4f);
    // The centroid is the cast box's centre at contact, so it equals the origin plus the distance
    // travelled.
    EXPECT_NEAR(h.centroid.y, c.origin.y + c.distance, 1e-4f);
    if (c.normal != Vec2(0, 0)) {
      EXPECT_NEAR(Vec2::Distance(h.normal, c.normal), 0.0f, 1e-3f);
    }
  }
  // The circle's top starts at 15.5 and the post's lowest point is at 19.5, so it travels 4.
  RaycastHit2D circle = Physics2D::CircleCast({5, 15}, 0.5f, {0, 1}, 100);
  EXPECT_EQ(circle.collider->name(), "Post");
  EXPECT_NEAR(circle.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(circle.point.y, 19.5f, 1e-3f);
}

TEST_F(QueryTest, BoxCastAllSortsAndCountsAMultiShapeColliderOnce) {
  GameObject* pin = Object("Pin", {8, 0});
  auto* capsule = pin->AddComponent<CapsuleCollider2D>();
  // Lying flat, the capsule spans x from 7 to 9.
  capsule->SetSize({2, 0.5f});
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  auto hits = Physics2D::BoxCastAll({0, 0}, {0.4f, 0.4f}, 0, {1, 0}, 20);
  ASSERT_EQ(Names(hits), (Names_t{"A", "B", "C", "Pin"}));
  // Half the cast box's width comes off each face distance: 1.5 - 0.2 = 1.3 for A.
  EXPECT_NEAR(hits[0].distance, 1.3f, 1e-4f);
  EXPECT_NEAR(hits[3].distance, 7.0f - 0.2f, 1e-4f);
  auto rays = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(rays.size(), 4u);
  EXPECT_NEAR(rays[3].distance, 7.0f, 1e-4f);  // the capsule's rounded end
}

TEST_F(QueryTest, OverlapsUseTheExactShapes) {
  Circle(Object("Coin", {0, 3}), 0.5f);
  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  };
  // A's face is at 1.5, so these radii sit just either side of it. Padding of as little as 0.02
  // would turn the 1.49 query into a hit.
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 1.55f)), (Names_t{"A"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1.49f).empty());  // no collision skin
  EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 0}, 2.6f)), (Names_t{"A", "Coin"}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 3}, 0.1f)->name(), "Coin");
  // Centred in the gap, the box spans x from 1.9 to 4.1 and overlaps both neighbours. Turned by 90
  // degrees it spans only 2.9 to 3.1 and fits between A's end at 2.5 and B's start at 3.5.
  EXPECT_EQ(names(Physics2D::OverlapBoxAll({3, 0}, {2.2f, 0.2f}, 0)), (Names_t{"A", "B"}));
  EXPECT_EQ(names(Physics2D::OverlapBoxAll({3, 0}, {2.2f, 0.2f}, 90)), (Names_t{}));
  EXPECT_EQ(Physics2D::OverlapPoint({2.49f, 0.49f}), a);
  EXPECT_EQ(Physics2D::OverlapPoint({2.51f, 0}), nullptr);
  EXPECT_TRUE(a->OverlapPoint({2, 0}));
  EXPECT_FALSE(a->OverlapPoint({4, 0}));
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesSkipThem) {
  b->SetIsTrigger(true);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Names_t{"A", "B", "C"}));
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), b);
  // The switch must act on the very next query, with no frame stepped in between.
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (Names_t{"A", "C"}));
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
  EXPECT_EQ(Names(Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0})), (Names_t{"A", "C"}));
}

TEST_F(QueryTest, BadArgumentsCastNothingAndAreLogged) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  LogCapture log;
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {inf, 1}, 0, {1, 0}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, nan).empty());
  EXPECT_EQ(Physics2D::OverlapPoint({0, inf}), nullptr);
  // Exactly one line for each of the five calls above.
  EXPECT_EQ(log.Count("[Physics]"), 5u);
  // An infinite length is fine: it is cut at kMaxCastDistance.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, inf).collider, a);
}

TEST_F(QueryTest, DisabledAndUnsimulatedCollidersAreNotHit) {
  // No frame runs between these changes and the casts, so queries must see them at once.
  a->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, b);
  a->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, a);
  // The body arrives after the collider, which must still be tied to it for the hit to name rb.
  Rigidbody2D* rb = Body(a->gameObject(), RigidbodyType2D::Static);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).rigidbody, rb);
  // The collider itself stays enabled; its body alone takes it out of the queries.
  rb->SetSimulated(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, b);
}

}  // namespace
}  // namespace physics_test
