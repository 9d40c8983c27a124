#pragma once
// Small signal measurements for the audio tests.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace audiotest {

// Pitch of a steady tone from its rising zero crossings between two times.
inline double ZeroCrossingHz(const std::vector<float>& s, double from, double to, int rate = 44100) {
  size_t a = size_t(from * rate), b = std::min(s.size(), size_t(to * rate));
  int first = -1, last = -1, count = 0;
  for (size_t i = a + 1; i < b; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (first < 0) first = int(i);
      last = int(i);
      ++count;
    }
  }
  if (count < 2) return 0;
  return double(count - 1) * rate / double(last - first);
}

inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2.0 * M_PI / double(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Spectrogram fingerprint: 12 time slices of 50 ms (0.6 s, silence past the end) x 12 log-spaced
// bands from 100 Hz to 16 kHz, square-rooted energy, scaled to unit length. Captures both the timbre and
// the shape in time, which is what makes two effects sound alike or not.
inline std::vector<double> Fingerprint(const std::vector<float>& s, int rate = 44100) {
  constexpr int kSlices = 12, kBands = 12, kN = 2048;
  std::vector<double> f(kSlices * kBands, 0.0);
  const size_t hop = size_t(0.05 * rate);
  for (int t = 0; t < kSlices; ++t) {
    std::vector<std::complex<double>> buf(kN);
    for (int i = 0; i < kN; ++i) {
      size_t idx = t * hop + size_t(i);
      double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / kN);
      buf[i] = idx < s.size() ? s[idx] * w : 0.0;
    }
    Fft(buf);
    for (int k = 1; k < kN / 2; ++k) {
      double hz = double(k) * rate / kN;
      if (hz < 100 || hz >= 16000) continue;
      int band = std::clamp(int(std::log(hz / 100.0) / std::log(160.0) * kBands), 0, kBands - 1);
      f[t * kBands + band] += std::norm(buf[k]);
    }
  }
  double norm = 0;
  for (double& v : f) {
    v = std::sqrt(v);
    norm += v * v;
  }
  norm = std::sqrt(norm);
  if (norm > 0)
    for (double& v : f) v /= norm;
  return f;
}

inline double Cosine(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) d += a[i] * b[i];
  return d;
}

// RMS of 10 ms blocks: the loudness contour.
inline std::vector<double> Envelope(const std::vector<float>& s, int rate = 44100) {
  const size_t block = size_t(rate / 100);
  std::vector<double> env;
  for (size_t i = 0; i + block <= s.size(); i += block) {
    double e = 0;
    for (size_t k = 0; k < block; ++k) e += double(s[i + k]) * s[i + k];
    env.push_back(std::sqrt(e / double(block)));
  }
  return env;
}

}  // namespace audiotest
