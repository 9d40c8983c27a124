#pragma once
// What the solver can do to a level and what a played order came to.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SolverAction {
  enum class Kind { Pin, Rope, Slider, Fan };
  Kind kind = Kind::Pin;
  int index = 0;  // among the level's tools of that kind, in hierarchy order

  // "pin0", "rope1", "slider2", "fan0".
  std::string Name() const;
  bool operator==(const SolverAction& o) const { return kind == o.kind && index == o.index; }
};

// "pin0 rope1", or "(nothing)" for the empty order.
std::string OrderName(const std::vector<SolverAction>& order);

// The pintower arguments of a tap or a swipe at world points, `seconds` after the level start.
std::string TapArgument(float x, float y, double seconds);
std::string SwipeArgument(float x1, float y1, float x2, float y2, double seconds);

enum class Outcome { Undecided, Win, Lose };

// One order played from a fresh level.
struct PlayResult {
  bool ok = true;  // false: the level could not be played at all (error says why)
  std::string error;
  Outcome outcome = Outcome::Undecided;
  // Decided before the last action had settled: longer orders starting with this one cannot act in time.
  bool decidedWhileActing = false;
  double seconds = 0;                      // game seconds from the level start to the decision, or played
  uint64_t stateHash = 0;                  // the rounded state once the last action settled
  std::vector<SolverAction> available;     // what may be done next from that state
  // Per action of the order, as far as it was played: the pintower argument that performs it
  // ("--tap X,Y@T", "--swipe 'X1,Y1>X2,Y2@T'": world points, seconds after the level start), or ""
  // when it had nothing to act on.
  std::vector<std::string> inputs;
};

}  // namespace tools
