// Ropes: the swipe test (segment against segment, so vertical ropes and vertical swipes work), and
// cutting the ropes of a hung object with real pointer input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/level/ObjectInGameRope.h"
#include "game/level/Rope.h"
#include "ObjectFixture.h"

namespace objects_test {
namespace {

using engine::Vec2;
using game::Rope;

// The rules at the ends matter as much as the crossings. A swipe that starts on the rope cuts it,
// one that ends exactly there does not: SwipeTest starts each segment where the last one ended, so
// a point on the rope is left to the next segment. The anchor point itself does not count, and
// parallel, zero-length and motionless input gives no crossing.
TEST(RopeSwipe, CrossesOnlyBetweenAnchorAndHungEndWhileTheSwipeSegmentReachesIt) {
  struct Case {
    const char* name;
    Vec2 anchor, end, from, to;
    bool cuts;
    Vec2 at;  // where, when it cuts
  } cases[] = {
      {"horizontal swipe, vertical rope", {0, 2}, {0, 0}, {-1, 1}, {1, 1}, true, {0, 1}},
      {"vertical swipe, horizontal rope", {-1, 0}, {1, 0}, {0.5f, 1}, {0.5f, -1}, true, {0.5f, 0}},
      {"vertical swipe, slanted rope", {-1, 2}, {0, 0}, {-0.5f, 2}, {-0.5f, 0}, true, {-0.5f, 1}},
      {"diagonal swipe, slanted rope", {1, 2}, {0, 0}, {0, 2}, {1, 0}, true, {0.5f, 1}},
      {"swipe against the hang direction", {0, 2}, {0, 0}, {1, 0.5f}, {-1, 0.5f}, true, {0, 0.5f}},
      {"parallel, vertical", {0, 2}, {0, 0}, {0, 1.5f}, {0, 0.5f}, false, {}},
      {"parallel, beside it", {0, 2}, {0, 0}, {0.1f, 2}, {0.1f, 0}, false, {}},
      {"beyond the hung end", {0, 2}, {0, 0}, {-1, -0.5f}, {1, -0.5f}, false, {}},
      {"above the anchor", {0, 2}, {0, 0}, {-1, 2.5f}, {1, 2.5f}, false, {}},
      {"through the anchor itself", {0, 2}, {0, 0}, {-1, 2}, {1, 2}, false, {}},
      {"ends before the rope", {0, 2}, {0, 0}, {-1, 1}, {-0.2f, 1}, false, {}},
      {"ends exactly on the rope", {0, 2}, {0, 0}, {-1, 1}, {0, 1}, false, {}},
      {"starts on the rope", {0, 2}, {0, 0}, {0, 1}, {1, 1}, true, {0, 1}},
      {"rope behind the swipe's start", {0, 2}, {0, 0}, {0.5f, 1}, {1.5f, 1}, false, {}},
      {"rope of no length", {0, 1}, {0, 1}, {-1, 1}, {1, 1}, false, {}},
      {"no movement", {0, 2}, {0, 0}, {0, 1}, {0, 1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts far from all the expected points, so a crossing that returns true without writing its
    // point fails below.
    Vec2 p{99, 99};
    EXPECT_EQ(Rope::SwipeCrosses(c.anchor, c.end, c.from, c.to, &p), c.cuts);
    // The point is compared for cuts alone; what it holds after a miss is left open. For the
    // diagonal case the rope is y = 2x and the swipe y = 2 - 2x, which meet at (0.5, 1).
    if (c.cuts) {
      EXPECT_NEAR(p.x, c.at.x, 1e-5);
      EXPECT_NEAR(p.y, c.at.y, 1e-5);
    }
  }
}

// Builds a small rope tree from JSON and cuts it by swipes. Hang must succeed before BoxY is used,
// because it sets the box pointer that BoxY reads.
class RopeCut : public ObjectFixture {
 protected:
  // A box hung from anchors by one rope each; the hook is 0.25 above the box's centre at (0, 0).
  game::ObjectInGameRope* Hang(const std::vector<Vec2>& anchors, bool required = true) {
    // Two lists grow in step: the template's rope children and the record's "rps" entries. Entry i
    // of both stands for the same rope, so their counts must stay equal.
    std::string children, rps;
    for (size_t i = 0; i < anchors.size(); ++i) {
      // Each rope child ends in a comma because the Box child follows it in the array. The "rps"
      // entries have nothing after them, so there the comma goes in front of all but the first.
      children += R"({"name": "Rope)" + std::to_string(i) +
                  R"(", "components": [{"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "DistanceJoint2D"},
                     {"type": "LineRenderer", "startWidth": 0.05, "endWidth": 0.05}, {"type": "Rope"}]},)";
      rps += std::string(i ? "," : "") + R"({"pos": {"x": ")" + std::to_string(anchors[i].x) + R"(", "y": ")" +
             std::to_string(anchors[i].y) + R"(", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}})";
    }
    auto* root = BuildKind<game::ObjectInGameRope>(R"({"name": "BoxRope", "components": [{"type": "ChestRope"}],
        "children": [)" + children + R"(
          {"name": "Box", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                                         {"type": "Mask", "PointDrag": "@Box/Hook"}],
           "children": [{"name": "Hook", "transform": {"pos": [0, 0.25]}}]}]})");
    if (!root) return nullptr;
    // The template gives the tree its components; the record then supplies the anchors, the box's
    // place and, through "arq", whether cuts are reported.
    root->LoadData(JsonRecord::parse(std::string(R"({"obn": "BoxRope", "scl": {"x": "1", "y": "1", "z": "1"},
        "arq": ")") + (required ? "1" : "0") + R"(", "rps": [)" + rps + R"(],
        "mob": {"obn": "Box", "pos": {"x": "0", "y": "0", "z": "0"}, "scl": {"x": "1", "y": "1", "z": "1"}}})"));
    // A plain pointer into the tree built last: a further Hang replaces it, and it must not be
    // read once that tree is destroyed.
    box = root->objectArchon.Get();
    return root;
  }
  float BoxY() { return box->transform().position().y; }
  int CutCount(game::ObjectInGameRope* root) {
    int n = 0;
    for (auto& r : root->ropes) n += r->isCut ? 1 : 0;
    return n;
  }

  game::ObjectInGame* box = nullptr;
};

TEST_F(RopeCut, RopesHookOntoTheHungObjectAndHoldIt) {
  auto* root = Hang({{-1, 2}, {1, 2}});
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->ropes.size(), 2u);
  Rope* rope = root->ropes[0].Get();
  EXPECT_EQ(rope->pointDrag.Get(), root->transform().Find("Box/Hook")->gameObject());
  EXPECT_EQ(rope->distanceJoint2D->connectedBody(), box->GetComponent<engine::Rigidbody2D>());
  Seconds(1);
  // The hook starts at (0, 0.25), so each rope spans 1 across and 1.75 down, about 2.016 long.
  // With anchors on both sides the box cannot sink or swing away.
  EXPECT_NEAR(BoxY(), 0, 0.05) << "two taut ropes keep the box where it was placed";
  std::vector<engine::Vec3> line = rope->lineRenderer->positions;
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[0].x, -1, 1e-4);
  EXPECT_NEAR(line[1].y, BoxY() + 0.25f, 1e-3) << "the line runs to the hook";
  EXPECT_EQ(actives.count, 0);
}

// Cutting both ropes drops the box, whether the swipes go across, down or slantwise; each cut reports
// once.
TEST_F(RopeCut, CuttingBothRopesDropsTheHungObject) {
  struct Swipe {
    Vec2 from, to;
  };
  // The left rope runs from (-1, 2) to (0, 0.25), so at y = 1.5 it is at x = -0.71 and the right
  // one at x = 0.71. A swipe from -2 to -0.2 therefore meets the left rope alone, while one from
  // -2 to 2 meets both.
  struct Case {
    const char* name;
    std::vector<Swipe> swipes;
  } cases[] = {
      {"horizontal", {{{-2, 1.5f}, {-0.2f, 1.5f}}, {{0.2f, 1.2f}, {2, 1.2f}}}},
      {"one horizontal across both", {{{-2, 1.5f}, {2, 1.5f}}}},
      {"vertical", {{{-0.5f, 2.4f}, {-0.5f, 0.3f}}, {{0.6f, 2.4f}, {0.6f, 0.3f}}}},
      {"diagonal", {{{-1.5f, 0.6f}, {-0.2f, 2.2f}}, {{1.5f, 0.4f}, {0.3f, 2.3f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all the cases, so the report count has to start from zero in each.
    actives = {};
    auto* root = Hang({{-1, 2}, {1, 2}});
    ASSERT_NE(root, nullptr);
    Seconds(0.2);
    for (const Swipe& s : c.swipes) this->Swipe(s.from, s.to);
    EXPECT_EQ(CutCount(root), 2);
    EXPECT_EQ(actives.count, 2);
    float before = BoxY();
    Seconds(0.8);
    // A box still held by one rope could sink by only about 0.27, so a drop of more than 2 shows
    // that both have let go.
    EXPECT_LT(BoxY(), before - 2) << "falls freely";
    // Swiping on across the cut ropes reports nothing more.
    this->Swipe({-2, 1.5f}, {2, 1.5f});
    EXPECT_EQ(actives.count, 2);
    // Clears the old tree and runs a frame before the next case hangs its own box at the same
    // place.
    engine::Destroy(root->gameObject());
    Frames(1);
  }
}

TEST_F(RopeCut, OneCutLeavesTheObjectSwingingOnTheOther) {
  auto* root = Hang({{-1, 2}, {1, 2}});
  ASSERT_NE(root, nullptr);
  Seconds(0.2);
  Swipe({-2, 1.5f}, {-0.2f, 1.5f});
  EXPECT_EQ(CutCount(root), 1);
  EXPECT_EQ(actives.count, 1);
  // The lowest point over 90 frames is kept, since the height at one moment of a swing could hide
  // a fall or a stretched rope.
  float lowest = BoxY();
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    lowest = std::min(lowest, BoxY());
  }
  // Straight under its anchor at y = 2 the 2.016 long rope puts the hook at -0.016 and the box's
  // centre at -0.266; the limit of -0.6 leaves room for give in the joint.
  EXPECT_GT(lowest, -0.6f) << "held by the rope still whole";
  // Close under the anchor the swipe meets the rope wherever the swing has taken it.
  Swipe({-0.5f, 1.85f}, {2.8f, 1.85f});
  EXPECT_EQ(CutCount(root), 2);
  float before = BoxY();
  Seconds(0.8);
  EXPECT_LT(BoxY(), before - 2);
}

TEST_F(RopeCut, AVerticalRopeIsCutByASwipeAcrossIt) {
  auto* root = Hang({{0, 2}});
  ASSERT_NE(root, nullptr);
  Seconds(0.2);
  // A swipe parallel to the rope has no single crossing point, so it counts as a miss even though
  // it lies right on top of it.
  Swipe({0, 2.2f}, {0, 0.6f});  // along it: never
  EXPECT_EQ(CutCount(root), 0);
  Swipe({-1, 1}, {1, 1});
  // Stops here on a miss, because the checks below read what the cut changed: the rope's drag
  // point and its joint.
  ASSERT_EQ(CutCount(root), 1);
  Rope* rope = root->ropes[0].Get();
  // The loose end hangs from the anchor at the cut's distance, drawn to the loose end.
  engine::GameObject* loose = rope->pointDrag.Get();
  ASSERT_NE(loose, nullptr);
  EXPECT_NE(loose, root->transform().Find("Box/Hook")->gameObject());
  // The swipe passes at y = 1 under an anchor at y = 2, so the piece left hanging is 2 - 1 = 1
  // long.
  EXPECT_NEAR(rope->distanceJoint2D->distance(), 1, 0.05);
  Seconds(1);
  // The two ends must part: the box falls away while the loose end stays near y = 1, and the line
  // follows the loose end.
  EXPECT_LT(BoxY(), -2);
  EXPECT_NEAR(loose->transform().position().y, 1, 0.1);
  EXPECT_NEAR(rope->lineRenderer->positions[1].y, loose->transform().position().y, 1e-3);
}

// The "arq" flag decides the reporting alone; the ropes are cut as usual.
TEST_F(RopeCut, NotRequiredRopesReportNothing) {
  auto* root = Hang({{-1, 2}, {1, 2}}, false);
  ASSERT_NE(root, nullptr);
  Swipe({-2, 1.5f}, {2, 1.5f});
  EXPECT_EQ(CutCount(root), 2);
  EXPECT_EQ(actives.count, 0);
}

// The pointer's previous position moves on with every step, except a step too small to be a swipe.
TEST_F(RopeCut, SwipeTestKeepsThePreviousPointUnlessThePointerStoodStill) {
  auto* root = Hang({{0, 2}});
  ASSERT_NE(root, nullptr);
  Rope* rope = root->ropes[0].Get();
  // Sets the previous point by hand and calls SwipeTest directly, so each segment is known exactly
  // and no pointer input is involved.
  rope->lastMouse = {-1, 1};
  rope->SwipeTest({-1, 1.000001f});
  EXPECT_EQ(rope->lastMouse, Vec2(-1, 1)) << "still: nothing moves on";
  rope->SwipeTest({-0.5f, 1});
  EXPECT_EQ(rope->lastMouse, Vec2(-0.5f, 1));
  EXPECT_FALSE(rope->isCut) << "the segment ended before the rope";
  rope->SwipeTest({-0.5f, 1.5f});
  EXPECT_EQ(rope->lastMouse, Vec2(-0.5f, 1.5f)) << "a parallel step moves on too";
  // Runs from (-0.5, 1.5), where the parallel step ended, to (0.5, 1.5), and so crosses the rope
  // at x = 0 between the hook and the anchor.
  rope->SwipeTest({0.5f, 1.5f});
  EXPECT_TRUE(rope->isCut) << "the next segment passes it";
}

}  // namespace
}  // namespace objects_test
