/*
 * Explores the action orders of one level depth-first and turns the results into report text. A
 * stack holds whole orders still to be played; each goes to the simulator from the level's start,
 * and the actions its result offers are pushed back as orders one action longer. The set of state
 * hashes lives for one Solve call, so levels do not affect each other.
 */
#include "tools/levelsolver/OrderSearch.h"

#include <cstdio>
#include <unordered_set>

namespace tools {

LevelReport OrderSearch::Solve(const std::string& name, LevelSimulator& sim, const SearchOptions& options) {
  LevelReport report;
  report.name = name;
  std::unordered_set<uint64_t> seen;
  std::vector<std::vector<SolverAction>> stack{{}};
  while (!stack.empty()) {
    // Checked only while an order is still waiting: with a cap of 500, a level that has exactly
    // 500 orders ends untruncated.
    if (report.orders >= options.maxOrders) {
      report.truncated = true;
      break;
    }
    std::vector<SolverAction> order = std::move(stack.back());
    stack.pop_back();
    PlayResult r = sim.Play(order);
    ++report.orders;
    if (!r.ok) {
      report.error = r.error.empty() ? "the level could not be played" : r.error;
      break;
    }
    if (r.outcome == Outcome::Win) report.wins.push_back({order, r.outcome, r.seconds});
    if (r.outcome == Outcome::Lose) report.losses.push_back({order, r.outcome, r.seconds});
    if (r.outcome == Outcome::Undecided && r.available.empty()) ++report.undecided;
    if (options.first && !report.wins.empty() && !report.losses.empty()) break;
    // Skipped before the hash is recorded, so a decided order cannot stop a later one that reaches
    // the same hash from being extended.
    if (r.decidedWhileActing) continue;
    if (!seen.insert(r.stateHash).second) {
      ++report.merged;
      continue;
    }
    // Reversed, so the first offered action is tried first.
    for (auto it = r.available.rbegin(); it != r.available.rend(); ++it) {
      std::vector<SolverAction> next = order;
      next.push_back(*it);
      stack.push_back(std::move(next));
    }
  }
  return report;
}

namespace {
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}
// Shows the win or loss found first, which need not be the shortest or quickest.
std::string First(const char* what, const std::vector<OrderResult>& found) {
  if (found.empty()) return std::string(what) + " -";
  return std::string(what) + " " + OrderName(found.front().order) + " (" + Seconds(found.front().seconds) + ")";
}
}  // namespace

std::string OrderSearch::FormatLevel(const LevelReport& r) {
  std::string line = r.name + ": ";
  if (!r.error.empty()) return line + "error: " + r.error;
  line += First("win", r.wins) + " | " + First("lose", r.losses);
  line += " | undecided " + std::to_string(r.undecided) + " | orders " + std::to_string(r.orders);
  if (r.truncated) line += " | truncated";
  return line;
}

std::string OrderSearch::FormatSummary(const std::vector<LevelReport>& reports) {
  size_t winnable = 0, losing = 0, truncated = 0;
  for (const LevelReport& r : reports) {
    winnable += r.Winnable();
    losing += !r.losses.empty();
    truncated += r.truncated;
  }
  return "levels " + std::to_string(reports.size()) + ": winnable " + std::to_string(winnable) +
         ", with a losing order " + std::to_string(losing) + ", unsolved " + std::to_string(reports.size() - winnable) +
         ", truncated " + std::to_string(truncated) + " (orders merged by rounded state: heuristic)";
}

// A level that failed before any win counts as not winnable; an empty list gives 0.
int OrderSearch::ExitCode(const std::vector<LevelReport>& reports) {
  for (const LevelReport& r : reports)
    if (!r.Winnable()) return 1;
  return 0;
}

}  // namespace tools
