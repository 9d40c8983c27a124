/*
 * Checks the easing curves by evaluating them at chosen times. Two tests walk the whole Ease range
 * for pinned ends, clamping and finite values, and others compare single curves with known numbers
 * or with each other. The last one passes a user-supplied function through the same Evaluate call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Ease.h"

using namespace engine;

namespace {

TEST(Ease, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEndAndClamps) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < kEaseCount; ++i) {
    // The cast relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
    Ease e = Ease(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
    // NaN fails every ordered comparison, so a plain range clamp could let it through; it has to
    // count as the start.
    EXPECT_EQ(Evaluate(e, nan), 0.0f);
  }
}

// The ends are pinned, so a wrong constant would show up as a jump right next to them.
TEST(Ease, EveryCurveApproachesItsEndsWithoutAJump) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = Ease(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f);
    // The tolerance leaves room for steep ends: InCirc, 1 - sqrt(1 - t * t), is still about 0.0014
    // short of 1 here.
    EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.0f, 0.01f);
    for (float t = 0.01f; t < 1; t += 0.01f) ASSERT_TRUE(std::isfinite(Evaluate(e, t))) << t;
  }
}

// The expected numbers follow from the formulas. InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2 =
// 0.9375, and InBounce at 0.5 is 1 - 0.765625 = 0.234375.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InCirc, 0.5f, 0.13397f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease);
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
}

TEST(Ease, BackAndElasticOvershootAndOvershootIsAdjustable) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 4.0f), Evaluate(Ease::OutBack, 0.7f));
  // With no overshoot the back curve loses its extra term and leaves 1 + (t - 1)^3, which is
  // OutCubic: 0.973 at 0.7.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.7f, 0.0f), Evaluate(Ease::OutCubic, 0.7f), 1e-5f);
  float peak = 0;
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutElastic, t));
  EXPECT_GT(peak, 1.1f);
}

TEST(Ease, CustomCurveSeesAClampedTimeAndAnEmptyOneIsLinear) {
  // Starts outside the clamped range, so a curve that was not called cannot pass for one that saw
  // 0 or 1.
  float seen = -1;
  EaseFunction curve = [&](float t) {
    seen = t;
    return t * t * t;
  };
  EXPECT_FLOAT_EQ(Evaluate(curve, 0.5f), 0.125f);
  Evaluate(curve, 7);
  EXPECT_EQ(seen, 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(EaseFunction{}, 0.4f), 0.4f);
}

}  // namespace
