#pragma once
// Solves several levels with orders played in worker processes (the game is one per process: its
// singletons and the engine are process-wide). The searches stay in this process and consume results
// in their own order, so reports and the order of callbacks are the same for any number of jobs;
// workers play what the searches will ask for next (the tops of their stacks, earlier levels first),
// and a result a search never asks for (it stopped early) is dropped.
//
// jobs <= 1 plays everything in this process. A worker that dies fails the order it was playing (its
// level reports the error) and is replaced.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/levelsolver/LevelSimulator.h"
#include "tools/levelsolver/OrderSearch.h"

namespace tools {

struct LevelToSolve {
  std::string name;
  std::string error;  // non-empty: nothing is played, the level reports this
  // Non-empty: the level is not searched; these orders are replayed (see LevelSearch).
  std::vector<std::vector<SolverAction>> replay = {}, timedReplay = {};
};

struct ParallelSolveHooks {
  // Makes the simulator of level `index` (in a worker, or here with one job).
  std::function<std::unique_ptr<LevelSimulator>(size_t index)> simulator;
  // Each order as its search takes its result, in search order (wall: seconds the play took).
  std::function<void(size_t index, const std::vector<SolverAction>& order, const PlayResult& result, double wall)>
      played;
  // Each level once it is decided, in the order of the levels.
  std::function<void(size_t index, const LevelReport& report)> done;
};

// Processors this process may run on (at least 1).
int AvailableCores();

std::vector<LevelReport> SolveLevels(const std::vector<LevelToSolve>& levels, const SearchOptions& options,
                                     int jobs, const ParallelSolveHooks& hooks);

}  // namespace tools
