#pragma once
// The editor's Solve: the level solver run on the level being edited, in a process of its own (the
// edit stays live meanwhile). The record goes into a scratch copy of the assets folder (links to the
// real folders, the level asset written out), which is removed when the run is read or dropped.
#include <string>

#include "engine/platform/ChildProcess.h"

namespace game {

class EditorSolve {
 public:
  struct Outcome {
    bool ok = false;           // the solver ran and reported the level
    bool winnable = false;
    std::string line;          // its report: "Lv_012: win pin0 pin1 (3.0 s) | lose pin1 (2.0 s) | ..."
    double randomWin = 0;      // how often a player acting at random wins (0..1)
    std::string error;
  };

  ~EditorSolve();

  // The solver beside the game, or the "editor.solver" setting when it is set.
  static std::string SolverPath();
  // Starts a run on `recordText` as level `number`. False with the reason (one is running, no solver).
  bool Start(const std::string& recordText, int number, std::string* error);
  bool Running() const { return child_.Running(); }
  // True once the run has ended, with its outcome (once).
  bool Poll(Outcome& out);
  void Cancel();

  // Pieces of the solver's report, for tests: the summary line of `level`, and the share of players acting
  // at random who win, from the solver's curve file.
  static std::string ReportLine(const std::string& out, const std::string& level);
  static double CurveWinShare(const std::string& curve, const std::string& level);

 private:
  void RemoveScratch();
  engine::ChildProcess child_;
  std::string scratch_, level_;
};

}  // namespace game
