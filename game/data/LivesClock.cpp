/*
 * Keeps one process-wide latest time in Mark, which Now and Tick move forward and Reset returns to
 * 0.
 */
#include "game/data/LivesClock.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "game/data/StoredRanges.h"

namespace game {

namespace {
int64_t& Mark() {
  static int64_t mark = 0;
  return mark;
}
}  // namespace

int64_t LivesClock::Now() {
  Raise(engine::Device::UnixTimeSeconds());
  // Raise skips a device time that is not a real date, so max still answers that time when it is
  // past the mark.
  return std::max(engine::Device::UnixTimeSeconds(), Mark());
}

int64_t LivesClock::Tick(int64_t seconds) {
  const int64_t device = engine::Device::UnixTimeSeconds();
  if (device >= Mark()) Mark() = device;
  else if (StoredRanges::IsRealDate(Mark() + seconds)) Mark() += seconds;
  return Mark();
}

void LivesClock::Raise(int64_t t) {
  if (StoredRanges::IsRealDate(t) && t > Mark()) Mark() = t;
}

int64_t LivesClock::Latest() { return Mark(); }

void LivesClock::Reset() { Mark() = 0; }

}  // namespace game
