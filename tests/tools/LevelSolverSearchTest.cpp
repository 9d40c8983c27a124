// The solver's search on a table of orders and outcomes: what it plays, prunes, merges and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <memory>

#include "tools/levelsolver/OrderSearch.h"
#include "tools/levelsolver/ParallelSolve.h"

namespace {

using tools::LevelReport;
using tools::OrderSearch;
using tools::Outcome;
using tools::PlayResult;
using tools::SearchOptions;
using tools::SolverAction;

// Tables below refer to actions by name, so an override matches only when OrderName spells the
// order the same way: Pin(0) followed by Rope(0) is looked up as "pin0 rope0".
SolverAction Pin(int i) { return {SolverAction::Kind::Pin, i}; }
SolverAction Rope(int i) { return {SolverAction::Kind::Rope, i}; }
SolverAction Slider(int i) { return {SolverAction::Kind::Slider, i}; }
SolverAction Fan(int i) { return {SolverAction::Kind::Fan, i}; }

// A level whose tools can each be used once. By default the state after an order is the set of tools
// used (so orders that use the same tools merge) and nothing is ever decided; `outcomes` overrides by
// order name, `hashes` the state.
struct FakeLevel : tools::LevelSimulator {
  // The table's answer for one order. whileActing tells an outcome that falls during the inputs,
  // after which nothing more is offered, from one that comes only in the wait afterwards.
  struct Decided {
    Outcome outcome;
    double seconds;
    bool whileActing;
  };
  std::vector<SolverAction> tools;
  // Keyed by the whole order, not by the set of tools used: "pin0 pin1" and "pin1 pin0" reach the
  // same state but can have different outcomes.
  std::map<std::string, Decided> outcomes;
  // Two orders given the same number here look like one state to the search.
  std::map<std::string, uint64_t> hashes;
  // Names in the order of the Play calls, so a test can check the path of the search as well as
  // its result.
  std::vector<std::string> played;
  bool broken = false;

  // The answer depends only on the order and the tables. Nothing carries over from one call to the
  // next except the trace in played, which also records a play that fails.
  PlayResult Play(const std::vector<SolverAction>& order) override {
    const std::string name = tools::OrderName(order);
    played.push_back(name);
    PlayResult r;
    if (broken) {
      r.ok = false;
      r.error = "boom";
      return r;
    }
    std::set<std::string> used;
    for (const SolverAction& a : order) used.insert(a.Name());
    // The set iterates in sorted order, so the hash ignores the sequence of the actions. No tools
    // used leaves the start value 17, which makes 17 the state of the untouched level.
    uint64_t h = 17;
    for (const std::string& u : used) h = h * 131 + std::hash<std::string>{}(u);
    r.stateHash = hashes.count(name) ? hashes[name] : h;
    // Unused tools are offered in the order of the table, and this decides which branch the search
    // tries first.
    for (const SolverAction& t : tools)
      if (!used.count(t.Name())) r.available.push_back(t);
    // An order without an entry keeps PlayResult's own outcome and gets 30 seconds plus one per
    // action; an entry replaces these below.
    r.seconds = 30 + double(order.size());
    if (auto it = outcomes.find(name); it != outcomes.end()) {
      r.outcome = it->second.outcome;
      r.seconds = it->second.seconds;
      r.decidedWhileActing = it->second.whileActing;
      // With nothing on offer, the search has no action to extend this order with.
      if (r.decidedWhileActing) r.available.clear();
    }
    return r;
  }
  bool Played(const std::string& name) const { return std::count(played.begin(), played.end(), name) > 0; }
};

TEST(LevelSolverSearch, PlaysEveryOrderDepthFirstAndMergesOrdersReachingTheSameState) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1)};
  LevelReport r = OrderSearch::Solve("Lv_009", level, {});
  // pin1 pin0 reaches the state of pin0 pin1: played (its outcome counts) but not extended.
  const std::vector<std::string> expected{"(nothing)", "pin0", "pin0 pin1", "pin1", "pin1 pin0"};
  EXPECT_EQ(level.played, expected);
  EXPECT_EQ(r.orders, 5u);
  EXPECT_EQ(r.merged, 1u);
  // Only orders that ran out of tools count as undecided: "pin0" still had pin1 to try, while
  // "pin0 pin1" and "pin1 pin0" had nothing left.
  EXPECT_EQ(r.undecided, 2u) << "the two orders with nothing left to do";
  EXPECT_FALSE(r.truncated);
  EXPECT_FALSE(r.Winnable());
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_009: win - | lose - | undecided 2 | orders 5");
}

TEST(LevelSolverSearch, AnOrderDecidedWhileActingIsNotExtendedOneDecidedLaterIs) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Rope(0)};
  // pin0 loses before it settles; pin1 wins only after the wait, so pin1 then more still act in time.
  level.outcomes["pin0"] = {Outcome::Lose, 3.0, true};
  level.outcomes["pin1"] = {Outcome::Win, 6.4, false};
  LevelReport r = OrderSearch::Solve("Lv_005", level, {});
  // rfind with position 0 is a prefix test. The blank after pin0 lets the order "pin0" itself
  // through and catches only its extensions.
  for (const std::string& p : level.played) EXPECT_NE(p.rfind("pin0 ", 0), 0u) << p << " extends a decided order";
  EXPECT_TRUE(level.Played("pin1 rope0"));
  EXPECT_TRUE(level.Played("pin1 pin0"));
  ASSERT_EQ(r.wins.size(), 1u);
  ASSERT_EQ(r.losses.size(), 1u);
  // The first 39 characters end just after the 3 of the losing time, so the check does not depend
  // on how its decimals are printed.
  EXPECT_EQ(OrderSearch::FormatLevel(r).substr(0, 39), "Lv_005: win pin1 (6.4 s) | lose pin0 (3");
}

TEST(LevelSolverSearch, ABlockedPullThatChangesNothingIsMergedWithItsParent) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1)};
  // pin1 is blocked until pin0 is out: pulling it first leaves the state where it was.
  level.hashes["pin1"] = 17;
  level.hashes["(nothing)"] = 17;
  LevelReport r = OrderSearch::Solve("Lv_002", level, {});
  // The plays are (nothing), pin0, pin0 pin1 and pin1. The last one repeats the state of
  // (nothing), so it is counted as merged and not extended.
  EXPECT_FALSE(level.Played("pin1 pin0"));
  EXPECT_TRUE(level.Played("pin0 pin1")) << "offered again after pin0";
  EXPECT_EQ(r.merged, 1u);
}

TEST(LevelSolverSearch, TheCapStopsTheLevelAndSaysTruncated) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Slider(0)};
  SearchOptions o;
  // The empty order counts towards the cap: (nothing), pin0 and pin0 pin1 use up the three plays
  // while other orders are still waiting.
  o.maxOrders = 3;
  LevelReport r = OrderSearch::Solve("Lv_003", level, o);
  EXPECT_EQ(level.played.size(), 3u);
  EXPECT_EQ(r.orders, 3u);
  EXPECT_TRUE(r.truncated);
  EXPECT_NE(OrderSearch::FormatLevel(r).find("| orders 3 | truncated"), std::string::npos);
  EXPECT_EQ(OrderSearch::FormatSummary({r}),
            "levels 1: winnable 0, with a losing order 0, unsolved 1, truncated 1 (orders merged by rounded state: "
            "heuristic)");

  // A search that ends exactly at the cap is not truncated.
  FakeLevel small;
  small.tools = {Pin(0)};
  // One tool gives exactly two orders, (nothing) and pin0, so the cap is reached with no order
  // left over.
  o.maxOrders = 2;
  EXPECT_FALSE(OrderSearch::Solve("Lv_001", small, o).truncated);
}

TEST(LevelSolverSearch, FirstStopsOnceAWinAndALossAreKnown) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Pin(2)};
  level.outcomes["pin0 pin1"] = {Outcome::Win, 5, true};
  level.outcomes["pin0 pin2"] = {Outcome::Win, 5, true};
  level.outcomes["pin1"] = {Outcome::Lose, 2, true};
  SearchOptions o;
  o.first = true;
  LevelReport r = OrderSearch::Solve("Lv_004", level, o);
  // The path is (nothing), pin0, pin0 pin1 (win), pin0 pin2 (win), pin1 (loss). The second win is
  // still collected because no loss was known by then.
  EXPECT_EQ(level.played.back(), "pin1") << "a win alone does not stop it; the first loss does";
  EXPECT_EQ(r.wins.size(), 2u);
  EXPECT_EQ(r.losses.size(), 1u);

  // Without --first the rest is played too.
  FakeLevel all = level;
  // The copy brings the first search's trace along; without clearing it, Played would also answer
  // for those orders.
  all.played.clear();
  LevelReport full = OrderSearch::Solve("Lv_004", all, {});
  EXPECT_GT(full.orders, r.orders);
  EXPECT_TRUE(all.Played("pin2"));
}

TEST(LevelSolverSearch, ALevelThatCannotBePlayedIsReportedAndUnsolved) {
  FakeLevel level;
  level.broken = true;
  LevelReport r = OrderSearch::Solve("Lv_007", level, {});
  // The first play, the empty order, already fails, and the search gives up on the level instead
  // of trying more orders.
  EXPECT_EQ(level.played.size(), 1u);
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_007: error: boom");
  EXPECT_FALSE(r.Winnable());
}

TEST(LevelSolverSearch, SummaryAndExitCode) {
  // Filled in by hand, since the summary and the exit code are worked out from the reports alone.
  // lostToo holds a win and a loss, so it counts under both headings.
  LevelReport won, lostToo, none;
  won.wins.push_back({{Pin(0)}, Outcome::Win, 4});
  lostToo.wins.push_back({{Pin(1)}, Outcome::Win, 4});
  lostToo.losses.push_back({{Pin(0)}, Outcome::Lose, 2});
  none.losses.push_back({{Pin(0)}, Outcome::Lose, 2});
  // One level without a win is enough for exit code 1, even beside a won one; losing orders do not
  // affect the code.
  struct Case {
    std::vector<LevelReport> reports;
    const char* counts;
    int exit;
  } cases[] = {
      {{won, lostToo}, "levels 2: winnable 2, with a losing order 1, unsolved 0, truncated 0", 0},
      {{won, none}, "levels 2: winnable 1, with a losing order 1, unsolved 1, truncated 0", 1},
      {{none}, "levels 1: winnable 0, with a losing order 1, unsolved 1, truncated 0", 1},
  };
  for (const Case& c : cases) {
    const std::string s = OrderSearch::FormatSummary(c.reports);
    // Cuts off the closing note in brackets, which the cap test compares in full.
    EXPECT_EQ(s.substr(0, s.find(" (")), c.counts);
    EXPECT_EQ(OrderSearch::ExitCode(c.reports), c.exit) << c.counts;
  }
}

// ---- several levels, orders played in worker processes ----

struct Trace {
  // Per level, in callback order: "order -> its last input, state" (levels may interleave).
  std::map<std::string, std::vector<std::string>> played;
  std::vector<std::string> done;    // the levels' lines, in callback order
  // What SolveLevels returned, compared index by index between runs.
  std::vector<LevelReport> reports;
};

// Three table levels and one that cannot be played, as the command line passes them.
std::vector<FakeLevel> Levels() {
  std::vector<FakeLevel> levels(3);
  levels[0].tools = {Pin(0), Pin(1), Pin(2)};
  levels[0].outcomes["pin1"] = {Outcome::Lose, 2, true};
  // A win after the wait, so the search still goes on to "pin0 pin2 pin1".
  levels[0].outcomes["pin0 pin2"] = {Outcome::Win, 5, false};
  levels[1].tools = {Pin(0), Rope(0), Slider(0), Pin(1)};
  levels[1].outcomes["rope0 pin1"] = {Outcome::Win, 4, true};
  levels[1].outcomes["slider0"] = {Outcome::Lose, 1, true};
  levels[1].hashes["pin0"] = 17;  // a blocked pull
  levels[2].tools = {Pin(0), Fan(0)};  // every kind of action crosses to the workers and back
  levels[2].outcomes["fan0 pin0"] = {Outcome::Win, 3, false};
  return levels;
}

// Solves the four levels with the given number of jobs and records what the hooks and the return
// value deliver. onPlay is handed to the simulator of Lv_002 only and runs before the table
// answers.
Trace SolveAll(int jobs, SearchOptions options, std::function<void(const std::vector<SolverAction>&)> onPlay = {}) {
  const std::vector<FakeLevel> tables = Levels();
  const std::vector<tools::LevelToSolve> levels{{"Lv_001", ""}, {"Lv_002", ""}, {"Lv_404", "no such level asset"}, {"Lv_003", ""}};
  // Maps a level's index to its table. Lv_404 takes up index 2 without having a table of its own,
  // so Lv_003 at index 3 uses table 2.
  const size_t table[] = {0, 1, 0, 2};
  struct Sim : tools::LevelSimulator {
    FakeLevel level;
    std::function<void(const std::vector<SolverAction>&)> onPlay;
    PlayResult Play(const std::vector<SolverAction>& order) override {
      if (onPlay) onPlay(order);
      PlayResult r = level.Play(order);
      // Gives each result some text to bring back, so the trace shows whether the inputs arrive
      // with the right order.
      for (const SolverAction& a : order) r.inputs.push_back("--tap " + a.Name());
      return r;
    }
  };
  Trace t;
  tools::ParallelSolveHooks hooks;
  // Each simulator owns a copy of its table, so levels played at the same time do not share a
  // trace. The hooks capture locals by reference and must not be called after SolveAll has
  // returned.
  hooks.simulator = [&](size_t i) -> std::unique_ptr<tools::LevelSimulator> {
    auto sim = std::make_unique<Sim>();
    sim->level = tables[table[i]];
    if (i == 1) sim->onPlay = onPlay;
    return sim;
  };
  hooks.played = [&](size_t i, const std::vector<SolverAction>& order, const PlayResult& r, double) {
    t.played[levels[i].name].push_back(tools::OrderName(order) + " -> " +
                       (r.inputs.empty() ? std::string("-") : r.inputs.back()) + " " + std::to_string(r.stateHash));
  };
  hooks.done = [&](size_t, const LevelReport& r) { t.done.push_back(OrderSearch::FormatLevel(r)); };
  t.reports = tools::SolveLevels(levels, options, jobs, hooks);
  return t;
}

TEST(LevelSolverParallel, EveryNumberOfJobsGivesTheSameReportsInTheSameOrder) {
  for (bool first : {false, true}) {
    SearchOptions o;
    o.first = first;
    const Trace one = SolveAll(1, o);
    ASSERT_EQ(one.done.size(), 4u);
    EXPECT_EQ(one.done[2], "Lv_404: error: no such level asset");
    EXPECT_EQ(one.played.count("Lv_404"), 0u);
    // Two jobs are fewer than the three playable levels, three match them and eight are more than
    // there are levels.
    for (int jobs : {2, 3, 8}) {
      SCOPED_TRACE("first " + std::to_string(first) + ", jobs " + std::to_string(jobs));
      const Trace many = SolveAll(jobs, o);
      EXPECT_EQ(many.done, one.done);
      EXPECT_EQ(many.played, one.played) << "each search takes its results in its own order, as played";
      ASSERT_EQ(many.reports.size(), one.reports.size());
      // The merged count is not in the printed line, so equal lines would not prove it equal; the
      // counters are compared directly.
      for (size_t i = 0; i < one.reports.size(); ++i) {
        EXPECT_EQ(many.reports[i].orders, one.reports[i].orders);
        EXPECT_EQ(many.reports[i].merged, one.reports[i].merged);
        EXPECT_EQ(many.reports[i].undecided, one.reports[i].undecided);
      }
    }
  }
}

TEST(LevelSolverParallel, AWorkerThatDiesFailsItsLevelAndTheOthersAreSolved) {
  const Trace calm = SolveAll(1, {});
  // Lv_002's worker dies on one order (in its own process: this one goes on).
  const Trace t = SolveAll(3, {}, [](const std::vector<SolverAction>& order) {
    // _exit ends the process at once, without exit handlers. It has to happen in a worker: in the
    // test's own process it would end the whole run.
    if (tools::OrderName(order) == "rope0") _exit(3);
  });
  ASSERT_EQ(t.done.size(), 4u);
  EXPECT_EQ(t.done[0], calm.done[0]);
  EXPECT_EQ(t.done[1], "Lv_002: error: the worker playing this order stopped");
  EXPECT_EQ(t.done[3], calm.done[3]) << "a fresh worker takes the dead one's place";
}

}  // namespace
