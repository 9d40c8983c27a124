// Line and trail renderers, drawn through a real engine.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/LineMesh.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/SceneTestUtil.h"

using namespace engine;
using namespace rendertest;

namespace {

class Lines : public SceneTest {
 protected:
  // Starts with one width and one colour for both ends; a test that needs a gradient changes the
  // ends afterwards. The points count as world positions until useWorldSpace is turned off.
  LineRenderer* Line(std::vector<Vec3> pts, float width, Color c) {
    auto* lr = GameObject::Create("Line")->AddComponent<LineRenderer>();
    lr->positions = std::move(pts);
    lr->startWidth = lr->endWidth = width;
    lr->startColor = lr->endColor = c;
    return lr;
  }
};

TEST_F(Lines, StraightLineCoversItsWidth) {
  Line({{-3, 0, 0}, {3, 0, 0}}, 0.5f, Color{1, 0, 0, 1});  // 10 pixels thick
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 0), kRed));
  // The line reaches 0.25 units to either side of its centre, so 0.2 is inside and 0.4 is outside.
  EXPECT_TRUE(Near(AtWorld(-2.9f, 0.2f), kRed));
  EXPECT_TRUE(Near(AtWorld(0, 0.4f), kBlack));
  EXPECT_TRUE(Near(AtWorld(3.2f, 0), kBlack)) << "square ends stop at the last point";
  // Count the thickness on a column.
  int thick = 0;
  // Walks one pixel column from top to bottom and counts red pixels. The check allows one pixel
  // either way for the edges.
  for (int y = 0; y < kH; ++y) thick += Near(At(100, y), kRed, 8) ? 1 : 0;
  EXPECT_NEAR(thick, 10, 1);
}

TEST_F(Lines, WidthAndColourRunFromStartToEnd) {
  LineRenderer* lr = Line({{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 0.1f, Color::White());
  lr->startWidth = 1.0f;
  lr->endWidth = 0.2f;
  lr->startColor = Color{1, 0, 0, 1};
  lr->endColor = Color{0, 0, 1, 1};
  lr->widthMultiplier = 2;  // 2.0 -> 0.4 units
  Frame();
  // The samples lie slightly inside the ends. At x = -3.8 the width is about 1.96, so 0.9 above
  // the centre is still covered; at 3.8 it is about 0.44, so 0.5 is clear. Halfway, red and blue
  // mix equally, near 128 each.
  Px start = AtWorld(-3.8f, 0), mid = AtWorld(0, 0), end = AtWorld(3.8f, 0);
  EXPECT_GT(start.r, 230);
  EXPECT_LT(start.b, 25);
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_NEAR(mid.b, 128, 8);
  EXPECT_GT(end.b, 230);
  EXPECT_FALSE(Near(AtWorld(-3.8f, 0.9f), kBlack)) << "wide at the start";
  EXPECT_TRUE(Near(AtWorld(3.8f, 0.5f), kBlack)) << "narrow at the end";
}

TEST_F(Lines, LocalSpaceFollowsTheObject) {
  LineRenderer* lr = Line({{-1, 0, 0}, {1, 0, 0}}, 0.3f, Color{0, 1, 0, 1});
  lr->useWorldSpace = false;
  lr->transform().SetPosition({0, 2, 0});
  // The quarter turn about z makes the line run from y = 1 to y = 3 at x = 0. The point (0.8, 2)
  // would be lit if the turn were ignored.
  lr->transform().SetLocalEulerAngles({0, 0, 90});  // now vertical
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 2.8f), kGreen));
  EXPECT_TRUE(Near(AtWorld(0, 1.2f), kGreen));
  EXPECT_TRUE(Near(AtWorld(0.8f, 2), kBlack));
  EXPECT_TRUE(Near(AtWorld(0, 0), kBlack));

  lr->useWorldSpace = true;  // the same numbers now mean world points
  Frame();
  EXPECT_TRUE(Near(AtWorld(0.8f, 0), kGreen));
  EXPECT_TRUE(Near(AtWorld(0, 2.8f), kBlack));
}

TEST_F(Lines, LoopClosesAndCapsRound) {
  LineRenderer* lr = Line({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, 0.3f, Color{1, 1, 1, 1});
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 2), kWhite));
  // The points run around a square but stop at (-2, 2), so the left side is the one missing until
  // loop is set.
  EXPECT_TRUE(Near(AtWorld(-2, 0), kBlack)) << "open: no closing edge";
  lr->loop = true;
  Frame();
  EXPECT_TRUE(Near(AtWorld(-2, 0), kWhite));
  EXPECT_TRUE(Near(AtWorld(-2, 2), kWhite)) << "the seam is joined";

  lr->loop = false;
  lr->positions = {{-2, 0, 0}, {2, 0, 0}};
  lr->startWidth = lr->endWidth = 1.0f;
  Frame();
  EXPECT_TRUE(Near(AtWorld(2.3f, 0), kBlack));
  // With width 1 the cap is a half circle of radius 0.5 around (2, 0). The point 0.3 past the end
  // is inside; (2.4, 0.4) is about 0.57 away and stays dark, though a square cap would cover it.
  lr->numCapVertices = 6;
  Frame();
  EXPECT_TRUE(Near(AtWorld(2.3f, 0), kWhite)) << "a round cap reaches half the width past the end";
  EXPECT_TRUE(Near(AtWorld(-2.3f, 0), kWhite));
  EXPECT_TRUE(Near(AtWorld(2.4f, 0.4f), kBlack)) << "and is round, not square";
}

TEST_F(Lines, DegenerateInputDrawsNothingAndSetPositionChecksItsIndex) {
  LineRenderer* lr = Line({{1, 1, 0}}, 0.5f, Color::White());
  Frame();
  EXPECT_EQ(LitPixels(), 0);
  lr->positions = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
  Frame();
  EXPECT_EQ(LitPixels(), 0) << "all points in one place";
  lr->positions = {{0, 0, 0}, {NAN, 0, 0}, {2, 0, 0}};
  Frame();
  // With the middle point dropped, the points at 0 and 2 are joined directly, and x = 1 lies on
  // that join.
  EXPECT_TRUE(Near(AtWorld(1, 0), kWhite)) << "a point that is not a number is skipped";

  lr->SetPositionCount(2);
  lr->SetPosition(1, {-2, 0, 0});
  // Only indexes 0 and 1 exist now. Writing to 7 must neither grow the list nor change it, and
  // reading -1 gives a zero vector.
  lr->SetPosition(7, {9, 9, 0});
  EXPECT_EQ(lr->positionCount(), 2);
  EXPECT_EQ(lr->GetPosition(1), (Vec3{-2, 0, 0}));
  EXPECT_EQ(lr->GetPosition(-1), (Vec3{}));

  // The mesh builder on its own: a two-point loop is an open line, zero width gives an empty strip.
  std::vector<Vertex> v;
  std::vector<int> idx;
  LineMesh::Build({{{0, 0}, 4, Color::White()}, {{10, 0}, 4, Color::White()}}, true, 0, v, idx);
  // Six indices are two triangles, which is one quad. Closing the loop would add a second quad
  // back over the first.
  EXPECT_EQ(idx.size(), 6u);
  // The same vectors are passed again, so an empty result also shows that Build clears old output
  // instead of adding to it.
  LineMesh::Build({}, false, 4, v, idx);
  EXPECT_TRUE(idx.empty());
}

class Trails : public SceneTest {
 protected:
  // The trail fades from solid red to clear over half a second. The object starts at x = -4,
  // leaving room to move right within the view.
  TrailRenderer* Trail() {
    GameObject* go = GameObject::Create("Comet");
    go->transform().SetPosition({-4, 0, 0});
    auto* t = go->AddComponent<TrailRenderer>();
    t->time = 0.5f;
    t->minVertexDistance = 0.05f;
    t->startWidth = t->endWidth = 0.5f;
    t->startColor = Color{1, 0, 0, 1};
    t->endColor = Color{1, 0, 0, 0};
    return t;
  }
  // Moves the object right at `speed` units a second for n frames.
  void Move(TrailRenderer* t, int n, float speed) {
    // The step is taken before the frame, so the frame sees the new position. At speed 6 a step is
    // 0.1 units, more than minVertexDistance, so movement is not filtered out.
    for (int i = 0; i < n; ++i) {
      t->transform().Translate({speed / 60.0f, 0, 0});
      Frame();
    }
  }
};

TEST_F(Trails, GrowsBehindTheObjectAndFades) {
  TrailRenderer* t = Trail();
  Frame();
  EXPECT_EQ(t->positionCount(), 1);
  EXPECT_EQ(LitPixels(), 0) << "a single point is no ribbon";

  Move(t, 24, 6);  // 0.4 s, 2.4 units: from -4 to -1.6
  EXPECT_GT(t->positionCount(), 10);
  // The object is at -1.6. The fresh sample is 0.2 units back, about 0.03 s old; the older one is
  // 1.6 units back, about 0.27 s old and so past half of its 0.5 s life.
  Px fresh = AtWorld(-1.8f, 0), older = AtWorld(-3.2f, 0), beyond = AtWorld(-4.4f, 0);
  EXPECT_GT(fresh.r, 200) << "just behind the object the trail is nearly solid";
  EXPECT_GT(older.r, 20);
  EXPECT_LT(older.r, fresh.r - 60) << "older parts have faded";
  EXPECT_TRUE(Near(beyond, kBlack)) << "nothing before the start";
  EXPECT_TRUE(Near(AtWorld(-1.4f, 0), kBlack)) << "nothing ahead of the object";

  // Standing still, the tail ages out.
  Frames(36);  // 0.6 s
  EXPECT_LE(t->positionCount(), 1);
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Trails, ClearAfterTeleportLeavesNoStreak) {
  TrailRenderer* t = Trail();
  Move(t, 12, 6);  // to -2.8
  EXPECT_GT(LitPixels(), 0);
  t->transform().SetPosition({3, 0, 0});
  // Clear comes after the move and before the next frame. Without it, the old points around -2.8
  // would be joined to the new place at 3.
  t->Clear();
  Frame();
  EXPECT_TRUE(Near(AtWorld(0, 0), kBlack)) << "no ribbon across the jump";
  EXPECT_TRUE(Near(AtWorld(-3, 0), kBlack)) << "the old tail is gone";
  Move(t, 6, 6);
  // Six steps take the object from 3 to 3.6, so 3.3 lies in the middle of the new trail.
  EXPECT_GT(AtWorld(3.3f, 0).r, 150) << "it grows again from the new place";
}

TEST_F(Trails, NotEmittingAddsNoPointsAndTimeDrivesIt) {
  TrailRenderer* t = Trail();
  t->emitting = false;
  Move(t, 12, 6);
  EXPECT_EQ(t->positionCount(), 0);
  EXPECT_EQ(LitPixels(), 0);

  // Game time: at time scale 0 nothing ages.
  t->emitting = true;
  Move(t, 12, 6);
  int n = t->positionCount();
  engine->time().timeScale = 0;
  // A full second of frames is twice the trail's life, so an unchanged count shows that ageing
  // follows scaled time. The object stands still, so no points are added either.
  Frames(60);
  EXPECT_EQ(t->positionCount(), n);
  engine->time().timeScale = 1;
  // With time running again, 40 frames are about 0.67 s, enough for the old points to expire.
  Frames(40);
  EXPECT_LE(t->positionCount(), 1);
}

}  // namespace
