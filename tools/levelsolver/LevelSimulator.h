#pragma once
// Plays action orders on one level. The search only sees this, so it can be driven by a table in tests.
#include <vector>

#include "tools/levelsolver/SolverAction.h"

namespace tools {

class LevelSimulator {
 public:
  virtual ~LevelSimulator() = default;
  // Plays `order` from a fresh start of the level: each action, then its settling; then, unless decided
  // already, runs on until the level decides or the time limit passes.
  virtual PlayResult Play(const std::vector<SolverAction>& order) = 0;
};

}  // namespace tools
