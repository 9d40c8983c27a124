#pragma once
// The clock lives are counted by. It is the device clock, except that it never goes back: a clock set
// back and then forward again would otherwise count the gap twice and refill every life. While the
// device clock is behind the latest time seen, the countdown's ticks move this clock on instead, one
// second each, so the next-life stamp keeps naming real time played. The latest time seen is stored
// beside the records (key "HeartClock") so it holds across runs.
//
// A device clock that was wrong ahead and is then put right therefore counts no time away until it
// has caught up again; lives still come back while the game runs.
#include <cstdint>

namespace game {

class LivesClock {
 public:
  static constexpr const char* kKey = "HeartClock";

  // max(device clock, latest time seen); raises the latest time seen.
  static int64_t Now();
  // One tick of the next-life countdown (`seconds` of play): the device clock when it is at or past the
  // latest time seen, else the latest time seen plus `seconds`.
  static int64_t Tick(int64_t seconds);
  // Makes t (a stored stamp or mark) the latest time seen when it is later and a real date.
  static void Raise(int64_t t);
  // The latest time seen; 0 before any.
  static int64_t Latest();
  static void Reset();
};

}  // namespace game
