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
#include "tools/levelsolver/RandomPlayer.h"

namespace {

using tools::LevelReport;
using tools::OrderSearch;
using tools::Outcome;
using tools::PlayResult;
using tools::SearchOptions;
using tools::SolverAction;

SolverAction Pin(int i) { return {SolverAction::Kind::Pin, i}; }
SolverAction Rope(int i) { return {SolverAction::Kind::Rope, i}; }
SolverAction Slider(int i) { return {SolverAction::Kind::Slider, i}; }
SolverAction Fan(int i) { return {SolverAction::Kind::Fan, i}; }

// A level whose tools can each be used once. By default the state after an order is the set of tools
// used (so orders that use the same tools merge) and nothing is ever decided; `outcomes` overrides by
// order name, `hashes` the state.
struct FakeLevel : tools::LevelSimulator {
  struct Decided {
    Outcome outcome;
    double seconds;
    bool whileActing;
  };
  std::vector<SolverAction> tools;
  std::map<std::string, Decided> outcomes;
  std::map<std::string, uint64_t> hashes;
  std::vector<std::string> played;
  bool broken = false;
  double period = 0;  // above 0: the level has a clock-driven hazard

  PlayResult Play(const std::vector<SolverAction>& order) override {
    const std::string name = tools::OrderName(order);
    played.push_back(name);
    PlayResult r;
    r.period = period;
    if (broken) {
      r.ok = false;
      r.error = "boom";
      return r;
    }
    std::set<std::string> used;
    for (const SolverAction& a : order) used.insert(a.Name());
    uint64_t h = 17;
    for (const std::string& u : used) h = h * 131 + std::hash<std::string>{}(u);
    r.stateHash = hashes.count(name) ? hashes[name] : h;
    for (const SolverAction& t : tools)
      if (!used.count(t.Name())) r.available.push_back(t);
    r.seconds = 30 + double(order.size());
    if (auto it = outcomes.find(name); it != outcomes.end()) {
      r.outcome = it->second.outcome;
      r.seconds = it->second.seconds;
      r.decidedWhileActing = it->second.whileActing;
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
  for (const std::string& p : level.played) EXPECT_NE(p.rfind("pin0 ", 0), 0u) << p << " extends a decided order";
  EXPECT_TRUE(level.Played("pin1 rope0"));
  EXPECT_TRUE(level.Played("pin1 pin0"));
  ASSERT_EQ(r.wins.size(), 1u);
  ASSERT_EQ(r.losses.size(), 1u);
  EXPECT_EQ(OrderSearch::FormatLevel(r).substr(0, 39), "Lv_005: win pin1 (6.4 s) | lose pin0 (3");
}

TEST(LevelSolverSearch, ABlockedPullThatChangesNothingIsMergedWithItsParent) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1)};
  // pin1 is blocked until pin0 is out: pulling it first leaves the state where it was.
  level.hashes["pin1"] = 17;
  level.hashes["(nothing)"] = 17;
  LevelReport r = OrderSearch::Solve("Lv_002", level, {});
  EXPECT_FALSE(level.Played("pin1 pin0"));
  EXPECT_TRUE(level.Played("pin0 pin1")) << "offered again after pin0";
  EXPECT_EQ(r.merged, 1u);
}

TEST(LevelSolverSearch, TheCapStopsTheLevelAndSaysTruncated) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Slider(0)};
  SearchOptions o;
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
  EXPECT_EQ(level.played.back(), "pin1") << "a win alone does not stop it; the first loss does";
  EXPECT_EQ(r.wins.size(), 2u);
  EXPECT_EQ(r.losses.size(), 1u);

  // Without --first the rest is played too.
  FakeLevel all = level;
  all.played.clear();
  LevelReport full = OrderSearch::Solve("Lv_004", all, {});
  EXPECT_GT(full.orders, r.orders);
  EXPECT_TRUE(all.Played("pin2"));
}

// With a clock-driven hazard every win is replayed at once half a cycle later; the level ships on the
// first win that holds at both offsets, and without one it is unsolved.
TEST(LevelSolverSearch, APeriodicLevelShipsOnAWinThatHoldsHalfACycleLater) {
  FakeLevel level;
  level.period = 5;
  level.tools = {Pin(0), Pin(1)};
  level.outcomes["pin0"] = {Outcome::Lose, 2, true};
  level.outcomes["pin1 pin0"] = {Outcome::Win, 6, true};
  level.outcomes["wait pin1 pin0"] = {Outcome::Lose, 7, true};
  level.outcomes["pin0 pin1"] = {Outcome::Win, 5, true};
  level.outcomes["wait pin0 pin1"] = {Outcome::Win, 8, true};
  level.outcomes["pin1"] = {Outcome::Undecided, 1, false};
  LevelReport r = OrderSearch::Solve("Lv_041", level, {});
  const std::vector<std::string> expected{"(nothing)", "pin0", "pin1", "pin1 pin0", "wait pin1 pin0"};
  EXPECT_EQ(level.played, expected) << "a replay right after its win; pin0 loses while acting";
  EXPECT_TRUE(r.periodic);
  EXPECT_FALSE(r.Winnable()) << "pin0 pin1 was never reached: pin0 is decided while acting";
  EXPECT_EQ(r.wins.size(), 1u);
  EXPECT_EQ(r.losses.size(), 1u) << "a replay's loss is no losing order of the level";
  EXPECT_EQ(r.orders, 5u);
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_041: win pin1 pin0 (6.0 s) (one offset only) | lose pin0 (2.0 s) | "
                                         "undecided 0 | orders 5");

  // pin0 no longer decides at once: pin0 pin1 wins both times and ships the level, though found later.
  level.outcomes.erase("pin0");
  level.played.clear();
  r = OrderSearch::Solve("Lv_041", level, {});
  EXPECT_TRUE(level.Played("wait pin0 pin1"));
  for (const std::string& p : level.played) EXPECT_NE(p.rfind("wait pin0 pin1 ", 0), 0u) << "a replay is not extended";
  ASSERT_NE(r.ShippingWin(), nullptr);
  EXPECT_EQ(tools::OrderName(r.ShippingWin()->order), "pin0 pin1");
  EXPECT_EQ(OrderSearch::FormatLevel(r).substr(0, 49), "Lv_041: win pin0 pin1 (5.0 s) (both offsets) | lo");
  EXPECT_EQ(OrderSearch::ExitCode({r}), 0);

  // --first waits for the win that ships, not the first one.
  FakeLevel three;
  three.period = 5;
  three.tools = {Pin(0), Pin(1), Pin(2)};
  three.outcomes["pin0"] = {Outcome::Lose, 1, true};
  three.outcomes["pin1"] = {Outcome::Win, 2, true};
  three.outcomes["wait pin1"] = {Outcome::Lose, 4, true};
  three.outcomes["pin2"] = {Outcome::Win, 3, true};
  three.outcomes["wait pin2"] = {Outcome::Win, 5, true};
  SearchOptions first;
  first.first = true;
  r = OrderSearch::Solve("Lv_042", three, first);
  const std::vector<std::string> stopped{"(nothing)", "pin0", "pin1", "wait pin1", "pin2", "wait pin2"};
  EXPECT_EQ(three.played, stopped);
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_042: win pin2 (3.0 s) (both offsets) | lose pin0 (1.0 s) | "
                                         "undecided 0 | orders 6");
}

// A certified win must also win under five seeds, 0.5 s apart and (timed hazards) half a cycle later.
// FakeLevel wins a replay only when its outcomes say so by name: "seed3 pin1", "gap500 pin1"...
void WinsEveryReplay(FakeLevel& level, const std::string& order, bool periodic) {
  std::vector<SolverAction> actions;
  ASSERT_TRUE(tools::ParseOrder(order, actions));
  for (const auto& replay : tools::CertifyingReplays(actions, periodic))
    level.outcomes[tools::OrderName(replay)] = {Outcome::Win, 5, true};
}

TEST(LevelSolverSearch, CertifyPassesOverAWinThatFailsAReplayAndStopsAtTheFirstThatHoldsEverywhere) {
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Pin(2)};
  level.outcomes["pin0"] = {Outcome::Lose, 1, true};
  level.outcomes["pin1"] = {Outcome::Win, 2, true};
  WinsEveryReplay(level, "pin1", false);
  level.outcomes["seed3 pin1"] = {Outcome::Lose, 2, true};  // luck of the seed
  level.outcomes["pin2"] = {Outcome::Win, 3, true};
  WinsEveryReplay(level, "pin2", false);
  SearchOptions certify;
  certify.first = certify.certify = true;
  LevelReport r = OrderSearch::Solve("Lv_009", level, certify);
  const std::vector<std::string> expected{"(nothing)", "pin0", "pin1", "seed1 pin1", "seed2 pin1", "seed3 pin1",
                                          "pin2", "seed1 pin2", "seed2 pin2", "seed3 pin2", "seed4 pin2",
                                          "seed5 pin2", "gap500 pin2"};
  EXPECT_EQ(level.played, expected) << "replays right after their win; the rest dropped after one fails";
  ASSERT_NE(r.ShippingWin(), nullptr);
  EXPECT_EQ(tools::OrderName(r.ShippingWin()->order), "pin2");
  EXPECT_EQ(r.wins.size(), 2u) << "a replay adds no win";
  EXPECT_EQ(r.losses.size(), 1u) << "nor a loss";
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_009: win pin2 (3.0 s) (certified) | lose pin0 (1.0 s) | undecided 0 | orders 13");

  // Without another win the level is not certified, and the report says which replay failed.
  level.outcomes.erase("pin2");
  level.played.clear();
  r = OrderSearch::Solve("Lv_009", level, certify);
  EXPECT_FALSE(r.Winnable());
  EXPECT_EQ(OrderSearch::FormatLevel(r).substr(0, 62), "Lv_009: win pin1 (2.0 s) (not certified: seed3 pin1 loses) | l");

  // Timed hazards add the other offset, settled and 0.5 s apart; a win failing only there is no proof.
  FakeLevel timed;
  timed.period = 4;
  timed.tools = {Pin(0)};
  timed.outcomes["pin0"] = {Outcome::Win, 2, true};
  WinsEveryReplay(timed, "pin0", true);
  EXPECT_TRUE(timed.outcomes.count("gap500 wait pin0"));
  r = OrderSearch::Solve("Lv_040", timed, certify);
  EXPECT_TRUE(r.Winnable());
  EXPECT_TRUE(r.ShippingWin()->bothOffsets);
  timed.outcomes["gap500 wait pin0"] = {Outcome::Undecided, 30, false};
  r = OrderSearch::Solve("Lv_040", timed, certify);
  EXPECT_FALSE(r.Winnable());
  EXPECT_NE(OrderSearch::FormatLevel(r).find("(not certified: gap500 wait pin0 stays undecided)"), std::string::npos);
}

TEST(LevelSolverSearch, AReplayPlaysExactlyItsOrdersAndTheTimedOnesOnlyOnATimedLevel) {
  const std::vector<std::vector<SolverAction>> given{{Pin(1)}, {{SolverAction::Kind::Seed, 2}, Pin(0)}};
  const std::vector<std::vector<SolverAction>> timedOnly{{{SolverAction::Kind::Wait, 0}, Pin(0)}};
  for (const double period : {0.0, 3.0}) {
    FakeLevel level;
    level.period = period;
    level.tools = {Pin(0), Pin(1)};
    level.outcomes["pin1"] = {Outcome::Lose, 1, true};
    level.outcomes["seed2 pin0"] = {Outcome::Win, 2, false};
    tools::LevelSearch search("Lv_012", given, timedOnly);
    while (!search.Done()) search.Feed(level.Play(search.Next()));
    std::vector<std::string> expected{"pin1", "seed2 pin0"};
    if (period > 0) expected.push_back("wait pin0");
    EXPECT_EQ(level.played, expected) << "nothing is extended; period " << period;
    const LevelReport& r = search.report();
    ASSERT_EQ(r.replayed.size(), expected.size());
    EXPECT_EQ(r.replayed[0].outcome, Outcome::Lose);
    EXPECT_EQ(r.replayed[1].outcome, Outcome::Win);
    EXPECT_TRUE(r.wins.empty() && r.losses.empty()) << "a replay is no search";
  }
}

TEST(LevelSolverSearch, OrderNamesReadBackAndAnythingButAToolIsRefused) {
  std::vector<SolverAction> order;
  for (const char* text : {"pin0 rope1 slider2 fan0", "pin12", "(nothing)", ""}) {
    ASSERT_TRUE(tools::ParseOrder(text, order)) << text;
    EXPECT_EQ(tools::OrderName(order), *text ? text : "(nothing)");
  }
  for (const char* bad : {"pin", "pin-1", "wait pin0", "seed3 pin0", "bolt2", "pin0x", "Pin0", "pin99999"})
    EXPECT_FALSE(tools::ParseOrder(bad, order)) << bad;
}

// The random player of the difficulty curve, fed by a full search as the command line feeds it.
tools::RandomPlayer RandomPlayerOf(FakeLevel& level, size_t maxOrders) {
  tools::RandomPlayer player;
  tools::ParallelSolveHooks hooks;
  hooks.simulator = [&](size_t) { return std::make_unique<FakeLevel>(level); };
  hooks.played = [&](size_t, const std::vector<SolverAction>& order, const PlayResult& r, double) { player.Add(order, r); };
  SearchOptions options;
  options.maxOrders = maxOrders;
  tools::SolveLevels({{"Lv_050", {}, {}, {}}}, options, 1, hooks);
  return player;
}

TEST(LevelSolverSearch, ARandomPlayerCountsMergedOrdersAsTheOrderTheyMergedInto) {
  // Three pins; only pin0 pin1 pin2 wins. pin1 pin0 reaches pin0 pin1's state and is not extended, but
  // a random player takes it as often: a third of the walks win, not a sixth.
  FakeLevel level;
  level.tools = {Pin(0), Pin(1), Pin(2)};
  level.outcomes["pin0 pin1 pin2"] = {Outcome::Win, 3, true};
  level.outcomes["pin2"] = {Outcome::Lose, 9, false};  // decided while the player waits: they stop there
  tools::RandomPlayer player = RandomPlayerOf(level, 500);
  tools::RandomShares exact;
  ASSERT_TRUE(player.Exact(exact));
  EXPECT_NEAR(exact.win, 1.0 / 3, 1e-12) << "pin0 or pin1 first (2/3), the other next (1/2), then pin2";
  EXPECT_NEAR(exact.loss, 1.0 / 3, 1e-12) << "pin2 first";
  EXPECT_NEAR(exact.undecided, 1.0 / 3, 1e-12);
  EXPECT_EQ(exact.samples, 0u);

  // Truncated: not exact; random walks play what the search did not, and come near.
  tools::RandomPlayer cut = RandomPlayerOf(level, 3);
  tools::RandomShares sampled;
  EXPECT_FALSE(cut.Exact(sampled));
  size_t plays = 0;
  sampled = cut.Sample(600, 1, [&](const std::vector<SolverAction>& o) {
    ++plays;
    return level.Play(o);
  });
  EXPECT_EQ(sampled.samples, 600u);
  EXPECT_GT(plays, 0u);
  EXPECT_LT(plays, 20u) << "each order is played once however many walks take it";
  EXPECT_NEAR(sampled.win, 1.0 / 3, 0.06);
  EXPECT_NEAR(sampled.loss, 1.0 / 3, 0.06);
  EXPECT_NEAR(sampled.win + sampled.loss + sampled.undecided, 1, 1e-9);
}

TEST(LevelSolverSearch, ALevelThatCannotBePlayedIsReportedAndUnsolved) {
  FakeLevel level;
  level.broken = true;
  LevelReport r = OrderSearch::Solve("Lv_007", level, {});
  EXPECT_EQ(level.played.size(), 1u);
  EXPECT_EQ(OrderSearch::FormatLevel(r), "Lv_007: error: boom");
  EXPECT_FALSE(r.Winnable());
}

TEST(LevelSolverSearch, SummaryAndExitCode) {
  LevelReport won, lostToo, none;
  won.wins.push_back({{Pin(0)}, Outcome::Win, 4});
  lostToo.wins.push_back({{Pin(1)}, Outcome::Win, 4});
  lostToo.losses.push_back({{Pin(0)}, Outcome::Lose, 2});
  none.losses.push_back({{Pin(0)}, Outcome::Lose, 2});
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
    EXPECT_EQ(s.substr(0, s.find(" (")), c.counts);
    EXPECT_EQ(OrderSearch::ExitCode(c.reports), c.exit) << c.counts;
  }
}

// ---- several levels, orders played in worker processes ----

struct Trace {
  // Per level, in callback order: "order -> its last input, state" (levels may interleave).
  std::map<std::string, std::vector<std::string>> played;
  std::vector<std::string> done;    // the levels' lines, in callback order
  std::vector<LevelReport> reports;
};

// Three table levels and one that cannot be played, as the command line passes them.
std::vector<FakeLevel> Levels() {
  std::vector<FakeLevel> levels(3);
  levels[0].tools = {Pin(0), Pin(1), Pin(2)};
  levels[0].outcomes["pin1"] = {Outcome::Lose, 2, true};
  levels[0].outcomes["pin0 pin2"] = {Outcome::Win, 5, false};
  levels[1].tools = {Pin(0), Rope(0), Slider(0), Pin(1)};
  levels[1].outcomes["rope0 pin1"] = {Outcome::Win, 4, true};
  levels[1].outcomes["slider0"] = {Outcome::Lose, 1, true};
  levels[1].hashes["pin0"] = 17;  // a blocked pull
  levels[2].tools = {Pin(0), Fan(0)};  // every kind of action crosses to the workers and back
  levels[2].outcomes["fan0 pin0"] = {Outcome::Win, 3, false};
  levels[2].period = 5;  // its wins are replayed half a cycle later
  return levels;
}

Trace SolveAll(int jobs, SearchOptions options, std::function<void(const std::vector<SolverAction>&)> onPlay = {}) {
  const std::vector<FakeLevel> tables = Levels();
  const std::vector<tools::LevelToSolve> levels{{"Lv_001", ""}, {"Lv_002", ""}, {"Lv_404", "no such level asset"}, {"Lv_003", ""}};
  const size_t table[] = {0, 1, 0, 2};
  struct Sim : tools::LevelSimulator {
    FakeLevel level;
    std::function<void(const std::vector<SolverAction>&)> onPlay;
    PlayResult Play(const std::vector<SolverAction>& order) override {
      if (onPlay) onPlay(order);
      PlayResult r = level.Play(order);
      for (const SolverAction& a : order) r.inputs.push_back("--tap " + a.Name());
      return r;
    }
  };
  Trace t;
  tools::ParallelSolveHooks hooks;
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
    for (int jobs : {2, 3, 8}) {
      SCOPED_TRACE("first " + std::to_string(first) + ", jobs " + std::to_string(jobs));
      const Trace many = SolveAll(jobs, o);
      EXPECT_EQ(many.done, one.done);
      EXPECT_EQ(many.played, one.played) << "each search takes its results in its own order, as played";
      ASSERT_EQ(many.reports.size(), one.reports.size());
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
    if (tools::OrderName(order) == "rope0") _exit(3);
  });
  ASSERT_EQ(t.done.size(), 4u);
  EXPECT_EQ(t.done[0], calm.done[0]);
  EXPECT_EQ(t.done[1], "Lv_002: error: the worker playing this order stopped");
  EXPECT_EQ(t.done[3], calm.done[3]) << "a fresh worker takes the dead one's place";
}

}  // namespace
