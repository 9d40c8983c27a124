/*
 * Turns progress from 0 to 1 into eased progress. The enum overload of Evaluate settles the ends
 * itself and passes only values strictly between them to Curve, whose formulas count on that
 * range; the other overload runs a caller's function on clamped input. Back and Elastic curves
 * leave the 0 to 1 range on the way.
 */
#include "engine/core/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas with the same steepness, joined where each reaches 1. Since d1 squared equals n1,
// the first ends at n1 / (d1 * d1) = 1; the next dips to 0.75 at t = 1.5 / 2.75 and climbs back by
// 0.25.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// s matters only to the Back cases; the others ignore it.
float Curve(Ease ease, float t, float s) {
  using std::cos;
  using std::pow;
  using std::sin;
  using std::sqrt;
  constexpr float halfPi = kPi / 2;
  constexpr float c4 = 2 * kPi / 3;
  constexpr float c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - cos(t * halfPi);
    case Ease::OutSine: return sin(t * halfPi);
    case Ease::InOutSine: return -(cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut forms run the In shape at half size, then its mirror image: t = 0.25 gives 0.125
    // and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - pow(-2 * t + 2, 5.0f) / 2;
    // At t = 0 this would give 2^-10, about 0.001, not 0.
    case Ease::InExpo: return pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - sqrt(1 - t * t);
    case Ease::OutCirc: return sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // The subtracted term pulls the curve below 0 first: s = 1 and t = 0.25 give -0.03125. With s
    // = 0 it is a plain cubic.
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot; the larger factor
      // makes up for it. For s near 1.7 the dip stays about 0.1.
      float s2 = s * 1.525f;
      return t < 0.5f ? (pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                      : (pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    }
    // The phase offset puts the sine at -1 when t = 1, so the curve lands on 1.
    case Ease::InElastic: return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * c4) + 1;
    // Both branches give 0.5 at t = 0.5, where the sine is -1, so the halves meet.
    case Ease::InOutElastic:
      return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * c5)) / 2
                      : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value without a case eases linearly.
  return t;
}

}  // namespace

// Written as !(t > 0) so that NaN also answers 0.
float Evaluate(Ease ease, float t, float overshoot) {
  // The formulas only approach their ends (Expo, Elastic) or round near them; pin the ends exactly.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Curve(ease, t, overshoot);
}

// Only the input is clamped: a custom curve may start or end away from 0 and 1. An empty function
// means linear.
float Evaluate(const EaseFunction& curve, float t) {
  if (!(t > 0)) t = 0;
  if (t > 1) t = 1;
  return curve ? curve(t) : t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must match the declaration of Ease.
  static const char* const names[kEaseCount] = {
      "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc",  "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
      "InBounce",   "OutBounce",  "InOutBounce"};
  int i = int(ease);
  return i >= 0 && i < kEaseCount ? names[i] : "?";
}

}  // namespace engine
