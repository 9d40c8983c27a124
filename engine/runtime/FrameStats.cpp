/*
 * Collects frame times and the sums of their parts, then turns them into one text line. Add
 * gathers and reports once the window is full, while Flush reports what is left over. Both go
 * through Report, which also empties the sums and opens the next window.
 */
#include "engine/runtime/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
  // With 10 values p50 has rank 5 (index 4) and p99 rounds 9.9 up to rank 10. The list must not be
  // empty; Add and Flush see to that.
  size_t rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

std::optional<std::string> FrameStats::Add(double frameSeconds, const FrameSplit& split, double now) {
  // A negative start means no window yet; it opens where the first frame began.
  if (windowStart_ < 0) windowStart_ = now - frameSeconds;
  frames_.push_back(std::max(0.0, frameSeconds));
  sum_.update += split.update;
  sum_.physics += split.physics;
  sum_.render += split.render;
  sum_.present += split.present;
  if (now - windowStart_ < kWindowSeconds) return std::nullopt;
  return Report(now);
}

std::optional<std::string> FrameStats::Flush(double now) {
  if (frames_.empty()) return std::nullopt;
  return Report(now);
}

std::string FrameStats::Report(double now) {
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  const double n = double(sorted.size());
  const double span = now - windowStart_;
  const double fps = span > 0 ? n / span : 0;
  auto ms = [](double s) { return s * 1000.0; };
  char line[256];
  std::snprintf(line, sizeof line,
                "[Stats] %.1f fps over %zu frames; frame p50 %.2f ms, p99 %.2f ms, max %.2f ms; "
                "mean update %.2f ms, physics %.2f ms, render %.2f ms, present %.2f ms",
                fps, sorted.size(), ms(Percentile(sorted, 50)), ms(Percentile(sorted, 99)), ms(sorted.back()),
                ms(sum_.update / n), ms(sum_.physics / n), ms(sum_.render / n), ms(sum_.present / n));
  frames_.clear();
  sum_ = {};
  windowStart_ = now;
  return line;
}

}  // namespace engine
