#pragma once
// How a player acting at random fares on a level: at every step each available action is equally
// likely, and the player acts until the level decides or nothing is left to do (an order the level
// decides while the player waits after it is where that player stops: they watch it play out). Worked out from the
// orders a full search played (its `played` callback): exactly when the search was complete, an order
// merged into an earlier one with the same rounded state counting as that order (so merged orders keep
// their share); an action that leads back to a state being worked out (a pull that changes nothing)
// is one the player would retry, so it only renormalises the others. When the search was truncated the
// shares are sampled: `samples` random walks, playing what the search did not.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/levelsolver/SolverAction.h"

namespace tools {

struct RandomShares {
  double win = 0, loss = 0, undecided = 0;
  size_t samples = 0;  // 0: exact
};

class RandomPlayer {
 public:
  // Plays an order the search did not (sampling only).
  using Play = std::function<PlayResult(const std::vector<SolverAction>&)>;

  void Add(const std::vector<SolverAction>& order, const PlayResult& result);
  // Exact when every order it needs was added; false otherwise (`out` untouched).
  bool Exact(RandomShares& out) const;
  RandomShares Sample(size_t walks, uint64_t seed, const Play& play);

 private:
  const PlayResult* Find(const std::vector<SolverAction>& order) const;
  std::map<std::vector<int>, PlayResult> played_;
  std::map<uint64_t, std::vector<SolverAction>> firstWithState_;  // the order the search extended
};

}  // namespace tools
