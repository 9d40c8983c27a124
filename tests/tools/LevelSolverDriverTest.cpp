// The solver's level driver in the real game: the tools it finds, acting on them through the pointer,
// the rounded state, and the time limits in game seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Engine.h"
#include "game/app/Autoplay.h"
#include "game/app/GameApp.h"
#include "game/characters/CharacterBase.h"
#include "game/core/Bootstrap.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/hazards/Fan.h"
#include "game/level/LevelManager.h"
#include "game/liquids/MetaballParticle.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tools/levelsolver/LevelDriver.h"
#include "tools/levelsolver/OrderSearch.h"
#include "tools/levelsolver/ParallelSolve.h"

namespace {

using tools::DriverOptions;
using tools::LevelDriver;
using tools::Outcome;
using tools::SolverAction;

SolverAction Pin(int i) { return {SolverAction::Kind::Pin, i}; }
SolverAction Rope(int i) { return {SolverAction::Kind::Rope, i}; }
SolverAction Slider(int i) { return {SolverAction::Kind::Slider, i}; }
SolverAction Fan(int i) { return {SolverAction::Kind::Fan, i}; }

// pin0 lies level and comes out to the right, through the path of pin1, which stands upright across
// it: pin0 is blocked until pin1 is out. A rock hangs from two ropes; a slider sits below.
const char* kFixture = R"({"cdw":"Princess","arq":"1","dat":[
  {"obn":"PullBar","pos":{"x":"1.4","y":"0","z":"0"},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"1","siz":{"x":"2.2","y":"0.4"}},
  {"obn":"PullBar","pos":{"x":"2.2","y":"1","z":"0"},"rot":{"x":"0","y":"0","z":"270"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"0","siz":{"x":"2.2","y":"0.4"}},
  {"obn":"RockRope","pos":{"x":"0","y":"0","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"0","rps":[{"pos":{"x":"-1.8","y":"3.8","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"}},
                    {"pos":{"x":"-0.2","y":"3.8","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"}}],
   "mob":{"obn":"Rock","pos":{"x":"-1","y":"2","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0"}},
  {"obn":"SliderBar","pos":{"x":"-1.2","y":"-2.5","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"0","siz":{"x":"2.5","y":"0.4"},"spm":"5","tim":"0.5","ius":"0","aes":["0"],"ses":[{"x":"1.24","y":"0.4"}]}]})";

// The level text travels in the options, so the level number given to the driver does not decide
// which tools are there.
DriverOptions Fixture() {
  DriverOptions o;
  o.record = kFixture;
  return o;
}

bool Has(const std::vector<SolverAction>& v, SolverAction a) { return std::find(v.begin(), v.end(), a) != v.end(); }

TEST(LevelSolverDriver, FindsEveryToolAndOffersWhatCanBeDone) {
  LevelDriver d(1, Fixture());
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  EXPECT_EQ(d.pins(), 2);
  EXPECT_EQ(d.ropes(), 2);
  EXPECT_EQ(d.sliders(), 1);
  const std::vector<SolverAction> expected{Pin(0), Pin(1), Rope(0), Rope(1), Slider(0)};
  // The vectors are compared in order: pins come first, then ropes, then sliders, each kind by
  // rising index.
  EXPECT_EQ(d.Available(), expected);
  // Nothing to act on: skipped, nothing breaks.
  EXPECT_FALSE(d.Act(Pin(7)));
  EXPECT_FALSE(d.Act(Rope(-1)));
}

TEST(LevelSolverDriver, APullChangesTheStateABlockedPullDoesNot) {
  LevelDriver d(1, Fixture());
  ASSERT_TRUE(d.Boot(nullptr));
  d.Settle();
  const uint64_t start = d.StateHash();

  // Act returns true even though the pin cannot come out: it tells that the action was carried
  // out, not that it had an effect. The hash shows the effect.
  ASSERT_TRUE(d.Act(Pin(0)));
  d.Settle();
  EXPECT_EQ(d.StateHash(), start) << "pin1 stands in pin0's way";
  EXPECT_TRUE(Has(d.Available(), Pin(0))) << "a blocked pin is offered again";

  ASSERT_TRUE(d.Act(Pin(1)));
  d.Settle();
  const uint64_t one = d.StateHash();
  EXPECT_NE(one, start);
  EXPECT_FALSE(Has(d.Available(), Pin(1)));

  // The same action as the first one, which now works because pin1 has left the path.
  ASSERT_TRUE(d.Act(Pin(0)));
  d.Settle();
  EXPECT_NE(d.StateHash(), one);
  EXPECT_FALSE(Has(d.Available(), Pin(0)));
}

TEST(LevelSolverDriver, ASwipeCutsTheRopeAndASliderTakesTwoPresses) {
  LevelDriver d(1, Fixture());
  ASSERT_TRUE(d.Boot(nullptr));
  d.Settle();
  const uint64_t start = d.StateHash();
  ASSERT_TRUE(d.Act(Rope(0)));
  d.Settle();
  const uint64_t cut = d.StateHash();
  EXPECT_NE(cut, start) << "the rock fell";
  EXPECT_FALSE(Has(d.Available(), Rope(0)));

  ASSERT_TRUE(d.Act(Slider(0)));
  d.Settle();
  const uint64_t pressed = d.StateHash();
  EXPECT_NE(pressed, cut);
  // One press leaves the slider on offer; the second uses it up.
  EXPECT_TRUE(Has(d.Available(), Slider(0)));
  ASSERT_TRUE(d.Act(Slider(0)));
  d.Settle();
  EXPECT_NE(d.StateHash(), pressed) << "back at its start, but pressed twice";
  EXPECT_FALSE(Has(d.Available(), Slider(0))) << "at most two presses an order";
}

TEST(LevelSolverDriver, AnOrderStaysUndecidedAfterTheTimeLimitsInGameSeconds) {
  struct Case {
    // Two pairs of limits show that the playing time follows the options and not a fixed length.
    double settle, decide;
  } cases[] = {{5, 30}, {0.5, 2}};
  for (const Case& c : cases) {
    DriverOptions o = Fixture();
    o.settleSeconds = c.settle;
    o.decideSeconds = c.decide;
    LevelDriver d(1, o);
    const tools::PlayResult empty = d.Play({});
    ASSERT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.outcome, Outcome::Undecided);
    EXPECT_FALSE(empty.decidedWhileActing);
    // An empty order still costs one minimum settling time before the wait for a decision starts.
    EXPECT_NEAR(empty.seconds, LevelDriver::kMinSettleSeconds + c.decide, 0.05) << "nothing moves: no settling";

    // A cut rope leaves the rock swinging: its settling runs into the limit, then the wait.
    const tools::PlayResult r = d.Play({Rope(0), Pin(1)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outcome, Outcome::Undecided);
    // Two actions need at least the minimum settling each, and at most the full limit each plus
    // half a second for the rest. The first pair may thus take up to 30 + 2 * 5 + 0.5 = 40.5
    // seconds, the second up to 3.5.
    EXPECT_GE(r.seconds, c.decide + 2 * LevelDriver::kMinSettleSeconds);
    EXPECT_LE(r.seconds, c.decide + 2 * c.settle + 0.5);
    // The order took pin1 out and left pin0 alone, so pin0 must still be on offer in the result.
    EXPECT_TRUE(Has(r.available, Pin(0)));
  }
}

// A pool of water on a pin over a floor.
const char* kPoolFixture = R"({"cdw":"Princess","arq":"1","dat":[
  {"obn":"Wall","pos":{"x":"0","y":"-3","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"5","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"5","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"PullBar","pos":{"x":"-2.6","y":"0","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"1","siz":{"x":"3","y":"0.4"}},
  {"obn":"LiquidWaterSmall","pos":{"x":"-1.2","y":"0.35","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"0","siz":"0.08","npc":"30","spm":"0"}]})";

double MeanLiquidSpeed() {
  double sum = 0;
  int n = 0;
  for (game::MetaballParticle* p : game::MetaballParticle::Active())
    if (engine::Rigidbody2D* b = p->GetComponent<engine::Rigidbody2D>())
      if (b->bodyType() == engine::RigidbodyType2D::Dynamic && b->IsAwake()) {
        sum += b->velocity().Length();
        ++n;
      }
  return n ? sum / n : 0;
}

// Settling waits for a falling pool to land, and counts it at rest by its particles' mean speed: a
// resting pool's particles never all stop jostling, so one slow body at a time would wait for ever.
TEST(LevelSolverDriver, APoolHasSettledWhenItsParticlesAreSlowOnAverage) {
  DriverOptions o;
  o.record = kPoolFixture;
  LevelDriver d(1, o);
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  ASSERT_FALSE(game::MetaballParticle::Active().empty()) << "the pool was poured";
  EXPECT_LT(d.Settle(), o.settleSeconds) << "the pool at rest on its pin";
  ASSERT_TRUE(d.Act(Pin(0)));
  const double waited = d.Settle();
  EXPECT_GT(waited, 0.4) << "the water falls three units before it rests";
  EXPECT_LT(waited, o.settleSeconds);
  EXPECT_LE(MeanLiquidSpeed(), o.liquidSettleSpeed);
  float lowest = 1e9f;
  for (game::MetaballParticle* p : game::MetaballParticle::Active()) lowest = std::min(lowest, p->transform().position().y);
  EXPECT_LT(lowest, -2.0f) << "landed on the floor, not caught in the air";

  // The same pool, held to a far stricter rule, is still jostling when the settling limit comes.
  o.liquidSettleSpeed = 1e-6f;
  o.settleSeconds = 2;
  LevelDriver strict(1, o);
  ASSERT_TRUE(strict.Boot(&error)) << error;
  ASSERT_TRUE(strict.Act(Pin(0)));
  EXPECT_NEAR(strict.Settle(), o.settleSeconds, 0.05);
}

// What moves by the clock for the whole level: a saw, an arrow trap patrolling up and down, a portal
// whose far end travels, a dragon head breathing from 2 s on. A pin holds a rock over the floor.
const char* kClockFixture = R"({"cdw":"Princess","arq":"1","dat":[
  {"obn":"Wall","pos":{"x":"0","y":"-3","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"5","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"5","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"Saw","rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"-1.5","y":"2.5","z":"0"}},
  {"obn":"ArrowTrap","rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"-2.4","y":"1","z":"0"},"irg":"1","siz":{"x":"0.1","y":"1"},"dtm":"1","spm":"2","lyb":"4096","lyc":"256"},
  {"obn":"Portal","rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pt1":{"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"-1","y":"-1"}},"pt2":{"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"1","y":"-1"},"irg":"1","tim":"0.8","dtm":{"x":"1","y":"0.5"}}},
  {"obn":"DragonHead","rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"2.2","y":"3","z":"0"}},
  {"obn":"PullBar","pos":{"x":"1.6","y":"1.5","z":"0"},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"1","siz":{"x":"2.2","y":"0.4"}},
  {"obn":"Rock","rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"pos":{"x":"1.4","y":"2","z":"0"}}]})";

// Saws, patrols, travelling ends and a breathing head never come to rest: settling waits for the
// bodies the level's physics moves, and the rounded state leaves out what the clock moves, so two
// orders reaching the same state merge whatever the hazards' phase.
TEST(LevelSolverDriver, WhatMovesByTheClockNeitherHoldsUpSettlingNorChangesTheState) {
  DriverOptions o;
  o.record = kClockFixture;
  LevelDriver d(1, o);
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  EXPECT_LT(d.Settle(), 1.0) << "nothing but the clock moves at the start";
  const uint64_t start = d.StateHash();
  for (int i = 0; i < 5; ++i) {
    d.StepFrames(37);  // not a whole period of any of them; the head breathes from 2 s
    EXPECT_EQ(d.StateHash(), start) << "after " << d.GameSeconds() << " s";
  }
  ASSERT_TRUE(d.Act(Pin(0)));
  const double waited = d.Settle();
  EXPECT_GT(waited, 0.3) << "the rock falls onto the wall";
  EXPECT_LT(waited, 3.0);
  EXPECT_NE(d.StateHash(), start);
}

// A goblin on a pin over one end of a portal; the other end hangs over a floor. Its passage takes
// 1.5 s (0.5 s to shrink, to wait, to grow).
const char* kPortalFixture = R"({"cdw":"Enemy","arq":"1","dat":[
  {"obn":"Wall","pos":{"x":"0","y":"-0.6","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"5","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"5","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"PullBar","pos":{"x":"2.6","y":"1.85","z":"0"},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},"arq":"1",
   "siz":{"x":"2.2","y":"0.4"}},
  {"obn":"Golbin","pos":{"x":"1.5","y":"2.385","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "cjp":"0","ckd":"0","ojs":"0","ofs":{"x":"0","y":"0"},"siz":{"x":"0.5","y":"0.85"},"bcd":[{"ofs":{"x":"0","y":"0"},"siz":{"x":"0.6","y":"0.85"}}]},
  {"obn":"Portal","pos":{"x":"0","y":"0","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "tsi":"0.5","tso":"0.5","tiw":"0.5",
   "pt1":{"pos":{"x":"1.5","y":"0.8","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"}},
   "pt2":{"pos":{"x":"-1.5","y":"1.2","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"}}}]})";

// A body passing through a portal is held still, but the level is not: settling waits until it is
// out at the far end and has come down.
TEST(LevelSolverDriver, SettlingWaitsForABodyPassingThroughAPortal) {
  DriverOptions o;
  o.record = kPortalFixture;
  LevelDriver d(1, o);
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  d.Settle();
  ASSERT_TRUE(d.Act(Pin(0)));
  const double waited = d.Settle();
  EXPECT_GT(waited, 1.5);
  EXPECT_LT(waited, o.settleSeconds);
  engine::GameObject* goblin = nullptr;
  for (engine::Rigidbody2D* b : engine::Engine::Get().FindObjectsOfType<engine::Rigidbody2D>())
    if (b->gameObject()->CompareTag("Golbin")) goblin = b->gameObject();
  ASSERT_NE(goblin, nullptr);
  EXPECT_LT(goblin->transform().position().x, -1.0f) << "out at the far end";
}

// A fan standing on a floor, a pin beside it.
const char* kFanFixture = R"({"cdw":"Princess","arq":"1","dat":[
  {"obn":"Wall","pos":{"x":"0","y":"-3","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"5","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"5","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"Fan","pos":{"x":"-1","y":"-2.75","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"}},
  {"obn":"PullBar","pos":{"x":"1.6","y":"1.5","z":"0"},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},
   "arq":"1","siz":{"x":"2.2","y":"0.4"}}]})";

game::Fan* TheFan() { return engine::Engine::Get().FindObjectOfType<game::Fan>(); }

// A fan is pressed through the pointer like a player's tap; it toggles, at most twice an order, and its
// spinning blades are not waited for.
TEST(LevelSolverDriver, AFanTogglesOnATapAtMostTwiceAnOrder) {
  DriverOptions o;
  o.record = kFanFixture;
  LevelDriver d(1, o);
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  EXPECT_EQ(d.fans(), 1);
  EXPECT_EQ(d.Available(), (std::vector<SolverAction>{Pin(0), Fan(0)}));
  d.Settle();
  const uint64_t off = d.StateHash();
  ASSERT_NE(TheFan(), nullptr);

  std::string input;
  ASSERT_TRUE(d.Act(Fan(0), &input));
  EXPECT_TRUE(TheFan()->isActive) << "the tap reached the fan";
  EXPECT_EQ(input.rfind("--tap ", 0), 0u) << input;
  EXPECT_LT(d.Settle(), 1.0) << "the blades spin for good";
  const uint64_t on = d.StateHash();
  EXPECT_NE(on, off);
  EXPECT_TRUE(Has(d.Available(), Fan(0)));

  ASSERT_TRUE(d.Act(Fan(0)));
  EXPECT_FALSE(TheFan()->isActive);
  d.Settle();
  EXPECT_NE(d.StateHash(), off) << "off again, but pressed twice";
  EXPECT_FALSE(Has(d.Available(), Fan(0)));
  EXPECT_FALSE(d.Act(Fan(1)));
}

// The autoplay scripts replay a fan press by the solver's name for it.
TEST(LevelSolverDriver, AnAutoplayScriptPressesAFan) {
  std::vector<game::Autoplay::Step> steps;
  std::string error;
  ASSERT_TRUE(game::Autoplay::Parse("act fan0\n", steps, &error)) << error;
  DriverOptions o;
  o.record = kFanFixture;
  LevelDriver d(1, o);
  ASSERT_TRUE(d.Boot(&error)) << error;
  game::Autoplay* script = game::Autoplay::Create(steps);
  for (int i = 0; i < 600 && !script->Done(); ++i) d.StepFrames(1);
  ASSERT_TRUE(script->Done());
  EXPECT_FALSE(script->Failed());
  ASSERT_NE(TheFan(), nullptr);
  EXPECT_TRUE(TheFan()->isActive);
}

// Level 1's drop of the hero onto the princess's floor, with a dragon head breathing across the way
// down (it rests 2 s, then breathes 3 s). Pulled at once, the hero lands and walks off before the first
// breath; pulled half a cycle later, he falls into the flame.
const char* kBreathFixture = R"({"cdw":"Princess","arq":"1","dat":[
  {"obn":"Wall","pos":{"x":"-1.05","y":"1.7","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"2.9","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"2.9","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"PullBar","pos":{"x":"2.6","y":"1.85","z":"0"},"rot":{"x":"0","y":"0","z":"180"},"scl":{"x":"1","y":"1","z":"1"},"arq":"1",
   "siz":{"x":"2.2","y":"0.4"}},
  {"obn":"Wall","pos":{"x":"0","y":"-0.6","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"5","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"5","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"Hero","pos":{"x":"1.5","y":"2.385","z":"0"},"rot":{"x":"0","y":"180","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "cjp":"0","ckd":"0","ojs":"0","ofs":{"x":"0","y":"0"},"siz":{"x":"0.5","y":"0.85"},"bcd":[{"ofs":{"x":"0","y":"0"},"siz":{"x":"0.6","y":"0.85"}}]},
  {"obn":"Princess","pos":{"x":"-1.6","y":"0.06","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0",
   "cjp":"0","ckd":"0","ojs":"0","ofs":{"x":"0","y":"0"},"siz":{"x":"0.5","y":"0.8"},"bcd":[{"ofs":{"x":"0","y":"0"},"siz":{"x":"0.6","y":"0.8"}}]},
  {"obn":"DragonHead","pos":{"x":"0.7","y":"0.6","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"arq":"0"}]})";

// A level with a clock-driven hazard ships only on an order that wins at both offsets: the same drop
// with the head breathing up under the ceiling, away from the hero, is won whenever he is dropped.
TEST(LevelSolverDriver, AWinThatDependsOnTheHazardsPhaseDoesNotShipTheLevel) {
  const struct Case {
    const char* head;
    bool winnable;
    const char* line;
  } cases[] = {
      {R"("pos":{"x":"0.7","y":"0.6","z":"0"})", false,
       "Lv_001: win pin0 (2.6 s) (one offset only) | lose -"},
      {R"("pos":{"x":"-2.5","y":"3.6","z":"0"})", true, "Lv_001: win pin0 (2.6 s) (both offsets) | lose -"},
  };
  for (const Case& c : cases) {
    std::string record = kBreathFixture;
    const std::string at = R"("pos":{"x":"0.7","y":"0.6","z":"0"})";
    record.replace(record.rfind(at), at.size(), c.head);
    DriverOptions o;
    o.record = record;
    LevelDriver d(1, o);
    const tools::LevelReport r = tools::OrderSearch::Solve("Lv_001", d, {});
    EXPECT_TRUE(r.periodic);
    EXPECT_EQ(r.Winnable(), c.winnable) << c.head;
    EXPECT_EQ(tools::OrderSearch::FormatLevel(r).substr(0, std::string(c.line).size()), c.line);
    EXPECT_EQ(tools::OrderSearch::ExitCode({r}), c.winnable ? 0 : 1);
  }
}

// The player who does not wait: with a gap set, an action is followed by exactly that many seconds,
// however the level moves.
TEST(LevelSolverDriver, AGapReplacesSettling) {
  DriverOptions o;
  o.record = kPoolFixture;
  o.actionGap = 0.5;
  LevelDriver d(1, o);
  std::string error;
  ASSERT_TRUE(d.Boot(&error)) << error;
  ASSERT_TRUE(d.Act(Pin(0)));
  EXPECT_NEAR(d.Settle(), 0.5, 1.0 / 60 + 1e-9) << "the falling pool is not waited for";
}

// A gap or a seed put before an order plays it as a driver with those options would, that play only.
TEST(LevelSolverDriver, AGapBeforeAnOrderPlaysItAsThatGapsDriverForThatPlayOnly) {
  LevelDriver d(1, Fixture());
  const std::vector<SolverAction> order{Pin(1), Rope(0)};
  const tools::PlayResult settled = d.Play(order);
  const tools::PlayResult spaced =
      d.Play({{SolverAction::Kind::Seed, 3}, {SolverAction::Kind::Gap, 500}, Pin(1), Rope(0)});
  const tools::PlayResult again = d.Play(order);
  DriverOptions o = Fixture();
  o.seed = 3;
  o.actionGap = 0.5;
  const tools::PlayResult own = LevelDriver(1, o).Play(order);
  ASSERT_EQ(spaced.inputs.size(), 2u) << "the seed and the gap are no actions";
  EXPECT_EQ(spaced.inputs, own.inputs);
  EXPECT_EQ(spaced.stateHash, own.stateHash);
  EXPECT_NE(settled.inputs[1], spaced.inputs[1]);
  EXPECT_EQ(again.inputs, settled.inputs) << "the next play settles again";
  EXPECT_EQ(again.stateHash, settled.stateHash);
}

// A liquid level's winning order does not depend on the player's patience or on the dice: it wins when
// each action waits for the level to settle and when the actions come half a second apart, whatever the
// random seed.
TEST(LevelSolverDriver, LiquidLevelsAreWonWhateverTheDelayBetweenActions) {
  const struct Case {
    int level;
    std::vector<SolverAction> order;
  } cases[] = {
      {21, {Pin(0), Slider(0)}}, {22, {Pin(0), Pin(2)}},    {23, {Pin(0), Pin(1)}},    {24, {Pin(2), Pin(1)}},
      {25, {Pin(0), Slider(0)}}, {26, {Pin(0), Pin(1)}},    {27, {Pin(0), Slider(0)}}, {28, {Pin(1), Rope(0)}},
      {29, {Pin(3), Pin(1)}},    {30, {Pin(0), Pin(1)}},    {31, {Pin(0), Pin(1)}},    {32, {Pin(0), Slider(0)}},
      {33, {Rope(0), Pin(1)}},   {34, {Pin(0), Pin(2)}},    {35, {Pin(0), Pin(1)}},
  };
  for (const Case& c : cases)
    for (uint64_t seed : {7, 1, 2, 3, 4, 5})
      for (double gap : {0.0, 0.5}) {
        DriverOptions o;
        o.actionGap = gap;
        o.seed = seed;
        LevelDriver d(c.level, o);
        const tools::PlayResult r = d.Play(c.order);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.outcome, Outcome::Win) << "level " << c.level << " " << tools::OrderName(c.order)
                                           << (gap > 0 ? " with actions 0.5 s apart" : " settled") << ", seed "
                                           << seed;
      }
}

// Past the first levels a level takes two or three actions: no single tool wins a liquid level alone.
TEST(LevelSolverDriver, NoLiquidLevelIsWonWithOneAction) {
  for (int level = 21; level <= 35; ++level) {
    LevelDriver probe(level);
    std::string error;
    ASSERT_TRUE(probe.Boot(&error)) << "level " << level << ": " << error;
    const std::vector<SolverAction> offered = probe.Available();
    probe.Shutdown();
    ASSERT_FALSE(offered.empty()) << "level " << level;
    for (const SolverAction& a : offered) {
      LevelDriver d(level);
      const tools::PlayResult r = d.Play({a});
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_NE(r.outcome, Outcome::Win) << "level " << level << " is won by " << a.Name() << " alone";
    }
  }
}

TEST(LevelSolverDriver, TheDecisionIsTheLevelManagers) {
  struct Case {
    game::Condition type;
    game::Interactive what;
    Outcome expected;
  } cases[] = {
      {game::Condition::Princess, game::Interactive::Rescure, Outcome::Win},
      {game::Condition::Princess, game::Interactive::Destroy, Outcome::Lose},
      {game::Condition::Chest, game::Interactive::Destroy, Outcome::Lose},
  };
  for (const Case& c : cases) {
    // A new driver per case gives a level without a decision, as the next check requires; an
    // earlier outcome cannot carry over.
    LevelDriver d(1, Fixture());
    ASSERT_TRUE(d.Boot(nullptr));
    EXPECT_EQ(d.Decision(), Outcome::Undecided);
    // The dispatcher is a single shared instance, so the event reaches the booted level without
    // passing through the driver. No action is played, which leaves the outcome to the event
    // alone.
    game::EventDispatcher::Instance().Dispatch(game::EventKey::EffectToObject(c.type, c.what));
    EXPECT_EQ(d.Decision(), c.expected) << int(c.type) << " " << int(c.what);
  }
}

TEST(LevelSolverDriver, TheSameOrderPlaysTheSameEveryTime) {
  LevelDriver d(1, Fixture());
  const std::vector<SolverAction> order{Pin(1), Rope(0), Slider(0)};
  // Both plays use the same driver, so equal results also show that the first play leaves nothing
  // behind that changes the second.
  const tools::PlayResult a = d.Play(order), b = d.Play(order);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.available, b.available);
}

TEST(LevelSolverDriver, EveryShippedLevelToolThatIsOfferedCanBeActedOn) {
  for (int level = 1; level <= 3; ++level) {
    LevelDriver d(level);
    std::string error;
    ASSERT_TRUE(d.Boot(&error)) << "level " << level << ": " << error;
    const std::vector<SolverAction> offered = d.Available();
    EXPECT_FALSE(offered.empty()) << "level " << level;
    EXPECT_EQ(offered.size(), size_t(d.pins() + d.ropes() + d.sliders() + d.fans())) << "level " << level;
    for (const SolverAction& a : offered) EXPECT_TRUE(d.Act(a)) << "level " << level << " " << a.Name();
  }
}

// The arguments printed for an order, parsed as pintower parses them.
std::vector<game::PointerAction> Script(const std::vector<std::string>& inputs) {
  static const std::regex tap(R"(--tap (-?[\d.]+),(-?[\d.]+)@([\d.]+))");
  static const std::regex swipe(R"(--swipe '(-?[\d.]+),(-?[\d.]+)>(-?[\d.]+),(-?[\d.]+)@([\d.]+)')");
  std::vector<game::PointerAction> out;
  for (const std::string& in : inputs) {
    std::smatch m;
    game::PointerAction a;
    auto f = [&](int i) { return std::strtof(m[i].str().c_str(), nullptr); };
    if (std::regex_match(in, m, tap)) {
      a.from = a.to = {f(1), f(2)};
      a.at = f(3);
    } else if (std::regex_match(in, m, swipe)) {
      a.from = {f(1), f(2)};
      a.to = {f(3), f(4)};
      a.at = f(5);
      a.swipe = true;
    } else {
      ADD_FAILURE() << "not a pintower argument: '" << in << "'";
      continue;
    }
    out.push_back(a);
  }
  return out;
}

// Plays the level as `pintower --headless --level N --seed 7` with the scripted pointer, until the
// level manager decides or 20 s pass.
Outcome Replay(int level, const std::vector<game::PointerAction>& script) {
  const std::string dir = std::filesystem::temp_directory_path() / ("levelsolver-replay-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  Outcome outcome = Outcome::Undecided;
  {
    engine::Runtime rt;
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = DriverOptions{}.seed;
    o.audio = false;
    std::string why;
    EXPECT_TRUE(rt.Init(o, &why)) << why;
    game::GameOptions go;
    go.dataDir = dir;
    go.level = level;
    go.pointerActions = script;
    go.onlineServices = false;
    EXPECT_TRUE(game::GameApp::Start(rt, go, &why)) << why;
    for (int frame = 0; frame < 20 * 60 && outcome == Outcome::Undecided; ++frame) {
      rt.StepFrames(1);
      game::LevelManager* man = game::LevelManager::Instance();
      if (man && man->hasFinish) outcome = man->currentTarget == -1 ? Outcome::Lose : Outcome::Win;
    }
    rt.Shutdown();
  }
  game::SingletonRegistry::ResetAll();
  game::Bootstrap::ResetForTests();
  game::SaverData::Reset();
  engine::Preferences::Main().Close();
  game::LevelManager::ResetLinks();
  engine::Device::SetClockOverride(std::nullopt);
  std::filesystem::remove_all(dir);
  return outcome;
}

// What the solver prints for an order replays it in the game: taps, a rope's swipe, a slider's press.
TEST(LevelSolverDriver, ThePrintedArgumentsReplayTheOrderInTheGame) {
  struct Case {
    int level;
    std::vector<SolverAction> order;
    Outcome outcome;
  };
  const Case cases[] = {
      {7, {Rope(0), Pin(0)}, Outcome::Win},
      {7, {Pin(0)}, Outcome::Lose},
      {8, {Pin(1), Pin(0), Slider(0)}, Outcome::Win},
  };
  for (const Case& c : cases) {
    LevelDriver d(c.level);
    const tools::PlayResult played = d.Play(c.order);
    ASSERT_EQ(played.outcome, c.outcome) << "level " << c.level << " " << tools::OrderName(c.order);
    ASSERT_EQ(played.inputs.size(), c.order.size());
    EXPECT_EQ(Replay(c.level, Script(played.inputs)), c.outcome)
        << "level " << c.level << " " << tools::OrderName(c.order) << ": " << ::testing::PrintToString(played.inputs);
  }
}

// The shipped levels' numbers, from the assets.
std::vector<int> ShippedLevels() {
  std::vector<int> out;
  static const std::regex name(R"(Lv_(\d+)\.json)");
  for (const auto& e : std::filesystem::directory_iterator(std::string(PT_ASSETS_DIR) + "/LevelsHardData")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1].str()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The characters' reach test skips casts that could keep nothing: on every shipped level the whole
// search plays the same with and without it, order by order (outcome, its time, the rounded state of
// every body, what is offered next). The orders are played in two worker processes, which take the
// switch as it was when they started.
TEST(LevelSolverDriver, EveryShippedLevelPlaysTheSameWithoutTheCharactersReachTest) {
  const std::vector<int> shipped = ShippedLevels();
  ASSERT_GE(shipped.size(), 20u);
  std::vector<tools::LevelToSolve> levels;
  for (int n : shipped) {
    tools::LevelToSolve level;
    level.name = "level " + std::to_string(n);
    levels.push_back(level);
  }
  std::vector<std::vector<std::string>> plays[2];
  for (bool reachTest : {false, true}) {
    game::CharacterBase::reachTest = reachTest;
    std::vector<std::vector<std::string>>& lines = plays[reachTest];
    lines.assign(levels.size(), {});
    tools::ParallelSolveHooks hooks;
    hooks.simulator = [&](size_t i) -> std::unique_ptr<tools::LevelSimulator> {
      return std::make_unique<LevelDriver>(shipped[i]);
    };
    hooks.played = [&](size_t i, const std::vector<SolverAction>& order, const tools::PlayResult& r, double) {
      std::string line = tools::OrderName(order) + ": " + (r.ok ? "" : r.error + " ") + std::to_string(int(r.outcome)) +
                         " " + std::to_string(r.seconds) + " " + std::to_string(r.stateHash) + " next";
      for (const SolverAction& a : r.available) line += " " + a.Name();
      lines[i].push_back(line);
    };
    tools::SolveLevels(levels, {}, 2, hooks);
  }
  game::CharacterBase::reachTest = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_FALSE(plays[1][i].empty()) << levels[i].name;
    EXPECT_EQ(plays[1][i], plays[0][i]) << levels[i].name;
  }
}

}  // namespace
