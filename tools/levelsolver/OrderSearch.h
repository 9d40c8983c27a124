#pragma once
// The solver's search over action orders of one level, and its report.
//
// Depth-first from the empty order. Every order is played once (from a fresh level); its outcome is
// recorded, and it is extended by each action it offers unless
//   - it was decided before its last action settled (longer orders cannot act in time), or
//   - its rounded state after settling was already reached by another order (merged: a heuristic, the
//     rounding may join states that would play out differently), or
//   - the cap on orders per level is hit (the report says "truncated").
// An order decided only while waiting after its last action is still extended: its extensions act
// before that decision. `first` stops at the first win once a loss is known too (or the other way).
// "undecided" counts the orders that stayed undecided with nothing left to do.
//
// A level with clock-driven hazards (a result with a period) must not be won by luck of timing: each
// winning order is played again at once with its actions half a cycle later (a wait first), and the
// level counts as winnable only when one winning order wins at both offsets. Those replays count as
// orders played but are not extended and add no win, loss or undecided of their own; `first` waits
// for such a win. A level without them searches and reports exactly as it always did.
//
// `certify` asks more of a win before it ships the level: right after it is found it is played again
// under seeds 1..5, with its actions 0.5 s apart instead of settled, and on a periodic level half a
// cycle later (settled and 0.5 s apart). One replay that does not win and the search goes on to the
// next win; `first` waits for a win that holds in every replay.
//
// A level given orders to replay (a certificate's) is not searched: exactly those orders are played,
// in turn, and each is reported in `replayed`; `timedReplay` are played after them only when the level
// turns out to have clock-driven hazards.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/levelsolver/LevelSimulator.h"

namespace tools {

struct SearchOptions {
  size_t maxOrders = 500;
  bool first = false;
  bool certify = false;
};

// The replays that certify the win `order`: seeds 1..5, 0.5 s apart and, when `periodic`, half a cycle
// later (settled and 0.5 s apart).
std::vector<std::vector<SolverAction>> CertifyingReplays(const std::vector<SolverAction>& order, bool periodic);

struct OrderResult {
  std::vector<SolverAction> order;
  Outcome outcome = Outcome::Undecided;
  double seconds = 0;
  bool bothOffsets = false;  // a periodic level's win that also wins half a cycle later
  bool certified = false;    // with `certify`: it won every certifying replay
  // With `certify` and not certified: the first replay that did not win, and how it ended.
  std::vector<SolverAction> failedReplay{};
  Outcome failedOutcome = Outcome::Undecided;
};

struct LevelReport {
  std::string name;
  std::vector<OrderResult> wins, losses;  // in the order found
  size_t undecided = 0;
  size_t orders = 0;  // orders played
  size_t merged = 0;  // orders not extended because their state was reached before
  bool truncated = false;
  bool periodic = false;  // the level has clock-driven hazards: wins are tried at both offsets
  bool certify = false;   // the search ran with `certify`: only a certified win ships
  std::vector<OrderResult> replayed;  // a replayed level: each order given, as it played
  std::string error;  // the level could not be played

  // The win that ships the level: the first win, or on a periodic level the first at both offsets.
  const OrderResult* ShippingWin() const;
  bool Winnable() const { return ShippingWin() != nullptr; }
};

// The search of one level as steps, so its orders can be played elsewhere (in other processes): ask
// Next, play it, Feed the result, until Done. Which orders it plays and what it reports depend only on
// the results fed, in this order.
class LevelSearch {
 public:
  LevelSearch(std::string name, SearchOptions options);
  // Replays exactly `replay` (then `timedReplay` on a periodic level) instead of searching.
  LevelSearch(std::string name, std::vector<std::vector<SolverAction>> replay,
              std::vector<std::vector<SolverAction>> timedReplay);

  bool Done() const { return done_; }
  // The order to play now (only while not Done).
  const std::vector<SolverAction>& Next() const { return stack_.back(); }
  // The orders waiting, soonest first (Upcoming(0) is Next). Each of them is played before the search
  // ends unless it stops early (the cap, `first`, an error).
  size_t Waiting() const { return stack_.size(); }
  const std::vector<SolverAction>& Upcoming(size_t i) const { return stack_[stack_.size() - 1 - i]; }
  // The result of playing Next.
  void Feed(const PlayResult& result);

  const LevelReport& report() const { return report_; }

 private:
  void Check();
  void FeedReplay(std::vector<SolverAction> order, const PlayResult& r);
  void FeedCertifying(const std::vector<SolverAction>& order, const PlayResult& r);

  SearchOptions options_;
  LevelReport report_;
  std::unordered_set<uint64_t> seen_;
  std::vector<std::vector<SolverAction>> stack_{{}};
  bool done_ = false;
  bool replaying_ = false;
  std::vector<std::vector<SolverAction>> timedReplay_;
  size_t certifying_ = 0;  // certifying replays of the last win still on the stack
};

class OrderSearch {
 public:
  static LevelReport Solve(const std::string& name, LevelSimulator& sim, const SearchOptions& options);

  // "Lv_005: win pin0 pin1 (6.4 s) | lose pin1 (3.0 s) | undecided 0 | orders 4"; on a periodic level
  // "win pin0 pin1 (6.4 s) (both offsets)", or, with no such win, its first win "(one offset only)".
  static std::string FormatLevel(const LevelReport& report);
  // "levels 20: winnable 20, with a losing order 18, unsolved 0, truncated 0 (orders merged by rounded
  // state: heuristic)"
  static std::string FormatSummary(const std::vector<LevelReport>& reports);
  // 0 when every level has a winning order, else 1.
  static int ExitCode(const std::vector<LevelReport>& reports);
};

}  // namespace tools
