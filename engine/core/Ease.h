#pragma once
// Easing curves: map the linear progress t of a tween (0..1) to the progress of its value. Every built-in
// curve answers exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its end value.
#include <functional>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The number of built-in curves (Linear .. InOutBounce), for tables and tests.
constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// A custom curve: takes t in [0, 1]; answering 0 and 1 at the ends is up to the curve.
using EaseFunction = std::function<float(float)>;

// How far the Back curves overshoot by default.
constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to [0, 1] (NaN reads as 0). overshoot only shapes the Back curves.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
// An empty custom curve is linear.
float Evaluate(const EaseFunction& curve, float t);

const char* EaseName(Ease ease);

}  // namespace engine
