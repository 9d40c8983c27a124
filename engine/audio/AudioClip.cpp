/*
 * Measures how loud a clip is, as a peak or an RMS level, and converts between linear gain and
 * decibels.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::Rms() const {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}

float AudioClip::MaxWindowRms(double seconds) const {
  const size_t n = samples.size();
  size_t window = size_t(std::max(1.0, seconds * kSampleRate));
  if (n == 0) return 0;
  if (n <= window) return Rms();
  // Running sum of squares over a sliding window, sampled every quarter window.
  std::vector<double> prefix(n + 1, 0.0);
  // Any window's sum is then one subtraction, whatever its length.
  for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + double(samples[i]) * samples[i];
  size_t hop = std::max<size_t>(1, window / 4);
  double best = 0;
  for (size_t start = 0;; start += hop) {
    // Pulls the last window back so that it ends on the final sample: 11 samples with a window of
    // 8 and a hop of 2 give starts 0, 2 and 3.
    size_t s = std::min(start, n - window);
    best = std::max(best, (prefix[s + window] - prefix[s]) / double(window));
    if (s == n - window) break;
  }
  return float(std::sqrt(best));
}

float AudioClip::ToDb(float linear) {
  // Also catches zero, negatives and NaN before the logarithm.
  if (!(linear > 1e-6f)) return -120.0f;
  return 20.0f * std::log10(linear);
}

float AudioClip::FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace engine
