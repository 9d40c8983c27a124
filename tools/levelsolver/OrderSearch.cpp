/*
 * Searches the orders of actions that win or lose a level, depth first, and formats the reports.
 * LevelSearch does not play anything itself: the caller plays the order at the back of the stack
 * and hands the result to Feed, which pops it, records it and pushes what should be played next.
 * Solve is the plain loop around this. States with the same hash are extended once, so the search
 * is quick but may miss orders that the rounding hides.
 */
#include "tools/levelsolver/OrderSearch.h"

#include <cstdio>
#include <iterator>

namespace tools {

LevelSearch::LevelSearch(std::string name, SearchOptions options) : options_(options) {
  report_.name = std::move(name);
  report_.certify = options.certify;
  Check();
}

// Plays given orders without searching. They are stacked in reverse, so the first is at the back
// and goes first. The limit counts both lists, so 3 replays and 2 timed ones allow 5 orders and
// are not cut short.
LevelSearch::LevelSearch(std::string name, std::vector<std::vector<SolverAction>> replay,
                         std::vector<std::vector<SolverAction>> timedReplay)
    : replaying_(true), timedReplay_(std::move(timedReplay)) {
  report_.name = std::move(name);
  options_.maxOrders = replay.size() + timedReplay_.size();
  stack_.assign(std::make_move_iterator(replay.rbegin()), std::make_move_iterator(replay.rend()));
  Check();
}

// The order again under changed conditions, each given by actions put in front: five seeds, a gap,
// and for a periodic level a wait alone and a gap with a wait. That makes 6 replays, or 8 when
// periodic.
std::vector<std::vector<SolverAction>> CertifyingReplays(const std::vector<SolverAction>& order, bool periodic) {
  using K = SolverAction::Kind;
  const SolverAction gap{K::Gap, 500}, wait{K::Wait, 0};
  std::vector<std::vector<SolverAction>> out;
  auto with = [&](std::vector<SolverAction> prefix) {
    prefix.insert(prefix.end(), order.begin(), order.end());
    out.push_back(std::move(prefix));
  };
  for (int seed = 1; seed <= 5; ++seed) with({{K::Seed, seed}});
  with({gap});
  if (periodic) {
    with({wait});
    with({gap, wait});
  }
  return out;
}

// The empty stack is tested first, so a search that ends exactly at the limit counts as complete,
// not as truncated.
void LevelSearch::Check() {
  if (stack_.empty()) {
    done_ = true;
  } else if (report_.orders >= options_.maxOrders) {
    report_.truncated = true;
    done_ = true;
  }
}

// The first win that meets the level's bar: certified when certifying, else any win, or on a
// periodic level one that also won at the other offset. The pointer leads into wins and is lost
// when that list changes.
const OrderResult* LevelReport::ShippingWin() const {
  for (const OrderResult& w : wins)
    if (certify ? w.certified : !periodic || w.bothOffsets) return &w;
  return nullptr;
}

namespace {
bool Offset(const std::vector<SolverAction>& order) {
  return !order.empty() && order.front().kind == SolverAction::Kind::Wait;
}
}  // namespace

// Takes the result of the order at the back of the stack. The tests go from special to general:
// replays given from outside, then certifying replays, then offset replays, and what is left is a
// step of the search. Certifying comes before Offset because one of its replays also begins with a
// Wait.
void LevelSearch::Feed(const PlayResult& r) {
  if (done_) return;
  std::vector<SolverAction> order = std::move(stack_.back());
  stack_.pop_back();
  // Replays count too, so certifying uses up part of maxOrders.
  ++report_.orders;
  if (!r.ok) {
    report_.error = r.error.empty() ? "the level could not be played" : r.error;
    done_ = true;
    return;
  }
  // Once set it stays set for the whole level, whatever later results say.
  if (r.period > 0) report_.periodic = true;
  if (replaying_) return FeedReplay(std::move(order), r);
  if (certifying_ > 0) return FeedCertifying(order, r);
  if (Offset(order)) {
    // The replay of the win found last, half a cycle later.
    if (r.outcome == Outcome::Win && !report_.wins.empty()) report_.wins.back().bothOffsets = true;
    if (options_.first && report_.Winnable() && !report_.losses.empty()) done_ = true;
    Check();
    return;
  }
  if (r.outcome == Outcome::Win) report_.wins.push_back({order, r.outcome, r.seconds});
  if (r.outcome == Outcome::Lose) report_.losses.push_back({order, r.outcome, r.seconds});
  // An undecided order that still has actions to offer is not counted: it is a step on the way,
  // not an end.
  if (r.outcome == Outcome::Undecided && r.available.empty()) ++report_.undecided;
  if (options_.first && report_.Winnable() && !report_.losses.empty()) {
    done_ = true;
    return;
  }
  // A level decided while acting has nothing to add. One decided in the final wait can still be
  // extended, since another action could have come before that decision.
  if (!r.decidedWhileActing) {
    if (!seen_.insert(r.stateHash).second) {
      ++report_.merged;
    } else {
      // Reversed, so the first offered action is tried first.
      for (auto it = r.available.rbegin(); it != r.available.rend(); ++it) {
        std::vector<SolverAction> next = order;
        next.push_back(*it);
        stack_.push_back(std::move(next));
      }
    }
  }
  // Played next, before anything else: they belong to the win just found.
  if (r.outcome == Outcome::Win && options_.certify) {
    // Pushed after the longer orders and in reverse, so they are played first and in their own
    // sequence. FeedCertifying relies on them lying together at the back.
    const std::vector<std::vector<SolverAction>> replays = CertifyingReplays(order, report_.periodic);
    for (auto it = replays.rbegin(); it != replays.rend(); ++it) stack_.push_back(*it);
    certifying_ = replays.size();
  } else if (r.outcome == Outcome::Win && report_.periodic) {
    std::vector<SolverAction> later{{SolverAction::Kind::Wait, 0}};
    later.insert(later.end(), order.begin(), order.end());
    stack_.push_back(std::move(later));
  }
  Check();
}

// Handles one certifying replay of the win found last. The win is certified when the final replay
// wins too; one that does not win ends it and is kept as the reason.
void LevelSearch::FeedCertifying(const std::vector<SolverAction>& order, const PlayResult& r) {
  OrderResult& win = report_.wins.back();
  --certifying_;
  if (r.outcome != Outcome::Win) {
    win.failedReplay = order;
    win.failedOutcome = r.outcome;
    // The rest cannot save it.
    stack_.resize(stack_.size() - certifying_);
    certifying_ = 0;
  } else if (certifying_ == 0) {
    win.certified = true;
    win.bothOffsets = report_.periodic;
  }
  if (options_.first && report_.Winnable() && !report_.losses.empty()) done_ = true;
  Check();
}

void LevelSearch::FeedReplay(std::vector<SolverAction> order, const PlayResult& r) {
  report_.replayed.push_back({std::move(order), r.outcome, r.seconds});
  // The timed orders are played just when a result has shown a period. They must be added before
  // Check, which would otherwise end the search after the last given order, and clearing the list
  // keeps them from being added twice.
  if (report_.periodic && !timedReplay_.empty()) {
    // After everything given: played last.
    stack_.insert(stack_.begin(), std::make_move_iterator(timedReplay_.rbegin()),
                  std::make_move_iterator(timedReplay_.rend()));
    timedReplay_.clear();
  }
  Check();
}

LevelReport OrderSearch::Solve(const std::string& name, LevelSimulator& sim, const SearchOptions& options) {
  LevelSearch search(name, options);
  while (!search.Done()) search.Feed(sim.Play(search.Next()));
  return search.report();
}

namespace {
std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}
std::string Found(const char* what, const OrderResult* found) {
  if (!found) return std::string(what) + " -";
  return std::string(what) + " " + OrderName(found->order) + " (" + Seconds(found->seconds) + ")";
}
std::string First(const char* what, const std::vector<OrderResult>& found) {
  return Found(what, found.empty() ? nullptr : &found.front());
}
const char* OutcomeName(Outcome o) { return o == Outcome::Win ? "wins" : o == Outcome::Lose ? "loses" : "stays undecided"; }
// Names the win that meets the bar, else the first win with what it lacks. An empty failedReplay
// means no replay of it failed, as when the order limit came before the last one.
std::string Win(const LevelReport& r) {
  if (r.certify) {
    if (const OrderResult* w = r.ShippingWin()) return Found("win", w) + " (certified)";
    if (r.wins.empty()) return "win -";
    const OrderResult& w = r.wins.front();
    if (w.failedReplay.empty()) return First("win", r.wins) + " (not certified)";
    return First("win", r.wins) + " (not certified: " + OrderName(w.failedReplay) + " " + OutcomeName(w.failedOutcome) + ")";
  }
  if (!r.periodic) return First("win", r.wins);
  if (const OrderResult* w = r.ShippingWin()) return Found("win", w) + " (both offsets)";
  if (r.wins.empty()) return "win -";
  return First("win", r.wins) + " (one offset only)";
}
}  // namespace

// An error replaces the whole line, since the counts of a broken run would mislead.
std::string OrderSearch::FormatLevel(const LevelReport& r) {
  std::string line = r.name + ": ";
  if (!r.error.empty()) return line + "error: " + r.error;
  line += Win(r) + " | " + First("lose", r.losses);
  line += " | undecided " + std::to_string(r.undecided) + " | orders " + std::to_string(r.orders);
  if (r.truncated) line += " | truncated";
  return line;
}

std::string OrderSearch::FormatSummary(const std::vector<LevelReport>& reports) {
  size_t winnable = 0, losing = 0, truncated = 0;
  for (const LevelReport& r : reports) {
    // Each bool adds 0 or 1. Unsolved is the rest: 10 levels with 8 winnable leave 2.
    winnable += r.Winnable();
    losing += !r.losses.empty();
    truncated += r.truncated;
  }
  return "levels " + std::to_string(reports.size()) + ": winnable " + std::to_string(winnable) +
         ", with a losing order " + std::to_string(losing) + ", unsolved " + std::to_string(reports.size() - winnable) +
         ", truncated " + std::to_string(truncated) + " (orders merged by rounded state: heuristic)";
}

// 1 as soon as one level is not winnable, for use as the process's exit code. Losing orders and
// truncation do not matter here, and an empty list gives 0.
int OrderSearch::ExitCode(const std::vector<LevelReport>& reports) {
  for (const LevelReport& r : reports)
    if (!r.Winnable()) return 1;
  return 0;
}

}  // namespace tools
