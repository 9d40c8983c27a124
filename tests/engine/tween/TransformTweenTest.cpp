/*
 * Drives the Transform tween shorthands through a real engine and reads the transform back. Most
 * tests start tweens on the fixture's object, step fixed 1/60 s frames past the end, then compare
 * the resting value, usually bit for bit. Samples taken on the way get tolerances or bounds. The
 * later tests turn to lifetime: killing by target, and targets destroyed while their tweens still
 * run, wait or call back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class TransformTweens : public tweentest::TweenFixture {
 protected:
  // Different, nonzero x and y make a single-axis move that disturbs the other axis visible. Tests
  // that need another start overwrite this.
  void SetUp() override { tr.SetLocalPosition({1, 2, 0}); }
};

// Runs one table of shorthands through the same checks: active at once, not at the end early on,
// exactly on the end afterwards, and then no longer active.
TEST_F(TransformTweens, ShorthandsLandExactlyOnTheirEndAndTargetTheObject) {
  struct Case {
    const char* name;
    std::function<TweenHandle(Transform&)> start;
    std::function<Vec3(const Transform&)> read;
    // Holds the whole vector, so untouched axes are checked too: MoveX to 3.3 must leave y at 2.
    Vec3 expected;
  } cases[] = {
      {"Move", [](Transform& t) { return Tweens::Move(t, {4.1f, -2.3f, 0.5f}, 0.3f); },
       [](const Transform& t) { return t.position(); }, {4.1f, -2.3f, 0.5f}},
      {"MoveX", [](Transform& t) { return Tweens::MoveX(t, 3.3f, 0.3f); },
       [](const Transform& t) { return t.position(); }, {3.3f, 2, 0}},
      {"MoveY", [](Transform& t) { return Tweens::MoveY(t, -1.7f, 0.3f); },
       [](const Transform& t) { return t.position(); }, {1, -1.7f, 0}},
      {"LocalMove", [](Transform& t) { return Tweens::LocalMove(t, {0.7f, 0.1f, 2}, 0.3f); },
       [](const Transform& t) { return t.localPosition(); }, {0.7f, 0.1f, 2}},
      {"LocalMoveX", [](Transform& t) { return Tweens::LocalMoveX(t, -0.9f, 0.3f); },
       [](const Transform& t) { return t.localPosition(); }, {-0.9f, 2, 0}},
      {"LocalMoveY", [](Transform& t) { return Tweens::LocalMoveY(t, 5.3f, 0.3f); },
       [](const Transform& t) { return t.localPosition(); }, {1, 5.3f, 0}},
      {"Scale", [](Transform& t) { return Tweens::Scale(t, Vec3{2.2f, 0.3f, 1}, 0.3f); },
       [](const Transform& t) { return t.localScale(); }, {2.2f, 0.3f, 1}},
      {"Scale uniform", [](Transform& t) { return Tweens::Scale(t, 0.3f, 0.3f); },
       [](const Transform& t) { return t.localScale(); }, {0.3f, 0.3f, 0.3f}},
      {"Rotate", [](Transform& t) { return Tweens::Rotate(t, {0, 0, 270.3f}, 0.3f).SetEase(Ease::OutBack); },
       [](const Transform& t) { return t.eulerAngles(); }, {0, 0, 270.3f}},
      {"LocalRotate", [](Transform& t) { return Tweens::LocalRotate(t, {0, 180, 45.5f}, 0.3f); },
       [](const Transform& t) { return t.localEulerAngles(); }, {0, 180, 45.5f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one object, so what the previous case left behind has to be undone before
    // the next start value is read.
    tr.SetLocalPosition({1, 2, 0});
    tr.SetLocalScale({1, 1, 1});
    tr.SetLocalEulerAngles({0, 0, 0});
    TweenHandle h = c.start(tr);
    EXPECT_TRUE(Tweens::IsTweening(go));
    // Five frames are about 0.083 s of 0.3 s, well before the end. A tween that jumped straight to
    // its goal would fail here.
    Frames(5);
    EXPECT_NE(c.read(tr), c.expected);
    Seconds(0.3);
    // Exact equality rules out rounding left over from interpolation. For the rotations it also
    // means the angle must read back as 270.3, not as an equivalent turn such as -89.7.
    EXPECT_EQ(c.read(tr), c.expected);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TransformTweens, WorldAndLocalMovesDifferUnderAParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  // The local position is set right after this, so the start is (10, 0) in world space whatever
  // the flag does to the old position.
  tr.SetParent(&parent->transform(), false);
  tr.SetLocalPosition({0, 0, 0});
  GameObject* other = GameObject::Create("other", parent);
  Tweens::Move(tr, {12, 3, 0}, 0.2f);
  Tweens::LocalMove(other->transform(), {1, 1, 0}, 0.2f);
  Seconds(0.3);
  // The world goal 12 less the parent's 10 leaves local 2. For the other object, local 1 plus 10
  // gives world 11.
  EXPECT_NEAR(tr.localPosition().x, 2, 1e-4f);
  EXPECT_NEAR(tr.localPosition().y, 3, 1e-4f);
  EXPECT_NEAR(other->transform().position().x, 11, 1e-4f);
  EXPECT_NEAR(other->transform().position().y, 1, 1e-4f);
}

TEST_F(TransformTweens, PathPassesThroughEveryPointAtEvenSpeedAndEndsOnTheLast) {
  tr.SetPosition({0, 0, 0});
  const std::vector<Vec3> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  Tweens::Path(tr, points, 1).SetEase(Ease::Linear);
  // Closest approach to each waypoint so far; the huge start value loses to the first real
  // distance.
  std::vector<float> nearest(points.size(), 1e9f);
  std::vector<float> steps;
  Vec3 prev = tr.position();
  for (int i = 0; i < 600; ++i) {
    // Fine steps keep the sampling error small. Straight legs would total 6 units, so 600 steps
    // are roughly 0.01 units each and a waypoint on the curve is missed by about half of that,
    // inside the 0.02 limit.
    engine.Step(1.0 / 600);
    Vec3 p = tr.position();
    for (size_t k = 0; k < points.size(); ++k) nearest[k] = std::min(nearest[k], Vec3::Distance(p, points[k]));
    // The last ten steps are left out because the tween stops around there, and a cut-short or
    // zero step would ruin the ratio of longest to shortest.
    if (i < 590) steps.push_back(Vec3::Distance(prev, p));
    prev = p;
  }
  for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(nearest[k], 0.02f) << k;
  EXPECT_EQ(tr.position(), points.back());
  auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi / *lo, 1.1f);  // arc length, not the spline's own parameter
}

TEST_F(TransformTweens, LinearPathRelativeAndSpeedBased) {
  tr.SetPosition({1, 1, 0});
  // Offsets from the start: (1,1) -> (3,1) -> (3,3), 4 units long at 2 units a second.
  TweenHandle h = Tweens::Path(tr, {{2, 0, 0}, {2, 2, 0}}, 2, PathType::Linear)
                      .SetRelative()
                      .SetSpeedBased()
                      .SetEase(Ease::Linear);
  // One second at 2 units a second covers the first leg, so the object should be at the corner
  // (3,1).
  Seconds(1);
  EXPECT_NEAR(tr.position().x, 3, 0.05f);
  EXPECT_NEAR(tr.position().y, 1, 0.05f);
  // With SetSpeedBased the number passed to Path is a speed, and the duration is derived: 4 units
  // / 2 = 2 s.
  EXPECT_NEAR(h.Duration(), 2, 1e-3f);
  Seconds(1.05);
  EXPECT_EQ(tr.position(), Vec3(3, 3, 0));
}

TEST_F(TransformTweens, ShakesStayWithinTheirStrengthAndReturnToTheStart) {
  struct Case {
    const char* name;
    std::function<TweenHandle(Transform&)> start;
    std::function<Vec3(const Transform&)> read;
    // Largest offset allowed on each axis; a zero means that axis must stay still.
    Vec3 strength;
  } cases[] = {
      {"position", [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, 0.4f); },
       [](const Transform& t) { return t.localPosition(); }, {0.4f, 0.4f, 0}},
      {"rotation", [](Transform& t) { return Tweens::ShakeRotation(t, 0.5f, 30.0f, 20); },
       [](const Transform& t) { return t.localEulerAngles(); }, {0, 0, 30}},
      {"scale", [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, Vec3{0.2f, 0.1f, 0}, 10, 180, false); },
       [](const Transform& t) { return t.localScale(); }, {0.2f, 0.1f, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    tr.SetLocalPosition({0.3f, -1.1f, 0});
    tr.SetLocalEulerAngles({0, 0, 12.5f});
    tr.SetLocalScale({1.5f, 1.5f, 1});
    const Vec3 start = c.read(tr);
    c.start(tr);
    // Largest absolute offset seen on each axis over the whole shake.
    Vec3 most{0, 0, 0};
    // Thirty frames are the full 0.5 s. The two extra frames below allow for the last one falling
    // just short through rounding.
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      Vec3 d = c.read(tr) - start;
      most = {std::max(most.x, std::fabs(d.x)), std::max(most.y, std::fabs(d.y)), std::max(most.z, std::fabs(d.z))};
    }
    Frames(2);
    EXPECT_EQ(c.read(tr), start);
    // Guards against a shake that does nothing, which would pass the upper bounds. For position
    // the summed peaks must exceed 0.3 * 0.8 = 0.24.
    EXPECT_GT(most.x + most.y + most.z, 0.3f * (c.strength.x + c.strength.y + c.strength.z));
    EXPECT_LE(most.x, c.strength.x + 1e-5f);
    EXPECT_LE(most.y, c.strength.y + 1e-5f);
    // For rotation this relies on angles reading back unwrapped: 12.5 - 30 must give -17.5, since
    // 342.5 would count as an offset of 330.
    EXPECT_LE(most.z, c.strength.z + 1e-5f);
  }
}

TEST_F(TransformTweens, JumpHopsAndLandsOnTheEnd) {
  tr.SetPosition({0, 0, 0});
  Tweens::Jump(tr, {4, 0.5f, 0}, 2, 2, 1).SetEase(Ease::Linear);
  float highest = 0;
  // Two hops in one second last 0.5 s each, so 15 frames reach the middle of the first, where it
  // is highest.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    highest = std::max(highest, tr.position().y);
  }
  EXPECT_GT(highest, 1.9f);  // first hop: about 2 above the line
  Frames(15);                // halfway: between the hops, on the line
  EXPECT_NEAR(tr.position().x, 2, 0.05f);
  // Halfway along the line from y 0 to y 0.5 is 0.25, with no hop height added.
  EXPECT_NEAR(tr.position().y, 0.25f, 0.1f);
  Frames(35);
  EXPECT_EQ(tr.position(), Vec3(4, 0.5f, 0));
}

TEST_F(TransformTweens, PunchSpringsAwayAndBack) {
  tr.SetLocalScale({1.3f, 1.3f, 1});
  Tweens::PunchScale(tr, {0.5f, 0.5f, 0}, 0.5f);
  float farthest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    farthest = std::max(farthest, std::fabs(tr.localScale().x - 1.3f));
  }
  Frames(2);
  // The punch asks for 0.5; the peak has to reach at least 0.2 of it, so a tween that stays put
  // fails.
  EXPECT_GT(farthest, 0.2f);
  EXPECT_EQ(tr.localScale(), Vec3(1.3f, 1.3f, 1));
}

TEST_F(TransformTweens, KillByTargetTouchesOnlyThatTargetsTweens) {
  GameObject* other = GameObject::Create("other");
  Component* owner = go->AddComponent<Component>();
  int calls = 0;
  Tweens::Move(tr, {5, 5, 0}, 1);
  Tweens::Scale(tr, 2.0f, 1);
  TweenHandle otherMove = Tweens::Move(other->transform(), {5, 5, 0}, 1);
  // The target is the component, not its object, so killing by the object must pass this call by.
  TweenHandle owned = Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(owner);
  Frames(3);
  // Counts the move and the scale: both were started through the Transform, yet they are found by
  // its GameObject.
  EXPECT_EQ(Tweens::Kill(go), 2);
  EXPECT_FALSE(Tweens::IsTweening(go));
  EXPECT_TRUE(Tweens::IsTweening(owner));  // a component is a target of its own
  EXPECT_EQ(Tweens::Kill(owner), 1);
  EXPECT_EQ(Tweens::Kill(go), 0);
  Vec3 held = tr.position();
  // Long enough for the delayed call to fall due and for the other object's move to finish, so a
  // wrong kill in either direction shows.
  Seconds(1);
  EXPECT_EQ(tr.position(), held);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other->transform().position(), Vec3(5, 5, 0));

  Tweens::Move(tr, {7, 7, 0}, 1);
  EXPECT_EQ(Tweens::Kill(tr, true), 1);  // completing: lands on the end
  EXPECT_EQ(tr.position(), Vec3(7, 7, 0));
}

// Run under the sanitizer build too: a tween that touched its deleted target would be reported there.
TEST_F(TransformTweens, TweensDieSilentlyWithTheirTarget) {
  // One counter for every callback of every watched tween. The lambdas hold a pointer to the
  // probe, so it must not move while tweens may call it.
  struct Probe {
    int calls = 0;
    std::function<void()> Count() {
      return [this] { ++calls; };
    }
  } probe;
  GameObject* child = GameObject::Create("child", go);
  Component* owner = go->AddComponent<Component>();
  auto watch = [&](TweenHandle h) {
    h.OnUpdate(probe.Count()).OnComplete(probe.Count()).OnKill(probe.Count());
  };
  watch(Tweens::Move(tr, {9, 9, 0}, 0.5f));
  // The delay keeps this tween waiting when its target goes, which covers death before the start
  // as well as during the run.
  watch(Tweens::ShakePosition(child->transform(), 0.5f).SetDelay(0.2f));
  watch(Tweens::DelayedCall(0.1f, probe.Count()).SetTarget(go));
  watch(Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.5f).SetTarget(owner));
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(probe.Count()).Append(Tweens::Scale(child->transform(), 3.0f, 0.5f)).AppendCallback(probe.Count());
  watch(s);  // no target of its own: it takes its part's
  EXPECT_TRUE(Tweens::IsTweening(child));
  Frames(2);
  // Updates during the first two frames are legitimate; counting starts afresh just before the
  // destruction.
  probe.calls = 0;

  Destroy(go);
  Frames(1);  // the object still exists during this frame, but it is on its way out
  // Outlasts every duration and delay above, so any callback still pending would have fired by
  // now.
  Seconds(1);
  EXPECT_EQ(probe.calls, 0);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformTweens, TargetDestroyedFromItsOwnCallbackIsNotTouchedAgain) {
  int completes = 0;
  // The first update deletes the target in the middle of the tween's own step. Another update
  // would use the dead pointer again, and the completion must not follow.
  Tweens::Move(tr, {3, 3, 0}, 0.1f)
      .OnUpdate([this] { DestroyImmediate(go); })
      .OnComplete([&] { ++completes; });
  GameObject* second = GameObject::Create("second");
  // The same hazard at the other end: here the target goes while the tween is completing.
  Tweens::Scale(second->transform(), 2.0f, 0.1f).OnComplete([second] { DestroyImmediate(second); });
  Seconds(0.5);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

}  // namespace
