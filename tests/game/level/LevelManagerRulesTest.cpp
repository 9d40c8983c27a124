// Targets, win and loss, lives, the score and the end-of-level events.
#include "tests/game/level/LevelManagerFixture.h"

#include "engine/core/Time.h"
#include "game/data/Constants.h"

namespace {

using game::Condition;
using game::Interactive;
using lmtest::Envelope;
using lmtest::Report;
using LevelRules = lmtest::LevelManagerTest;

// Checks how reports of rescued and destroyed things decide a level, and what the decision does to
// lives, score, frontier and events. The usual path is Progress to set the saved state, Load to
// build an empty level and drop the events of loading, then Report, after which the manager,
// SaverData and the recorded events are read. Lives and score change while the report is
// dispatched, but EndGame follows after a delay in real time. SaverData is static, so tests that
// depend on it set it before they load.
struct TargetCase {
  const char* name;
  std::string record;
  std::vector<std::pair<Condition, Interactive>> reports;
  int expectTarget;
  bool expectFinish;
  bool expectWin;
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetRules : public lmtest::LevelManagerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetRules, DecidesFromTheReports) {
  const TargetCase& c = GetParam();
  Progress(10);
  Load(c.record, 10);
  for (auto [type, what] : c.reports) Report(type, what);
  EXPECT_EQ(m().currentTarget, c.expectTarget);
  EXPECT_EQ(m().hasFinish, c.expectFinish);
  // Longer than the delay before EndGame, so by now the event has come or will not come.
  h.Seconds(1);
  ASSERT_EQ(h.events().endGame.size(), c.expectFinish ? 1u : 0u);
  if (c.expectFinish) {
    EXPECT_EQ(h.events().endGame[0].isWin, c.expectWin);
  }
}

const Interactive D = Interactive::Destroy;
const Interactive R = Interactive::Rescure;

// Three enemy deaths take the count from 0 to 3, which meets the target and wins. The death of the
// hero or princess sets it to -1 whatever it was: one enemy death makes 1, then the princess's
// death gives -1 and a loss. After a win the hero's death still writes -1, but the win stands.
INSTANTIATE_TEST_SUITE_P(
    Conditions, TargetRules,
    ::testing::Values(
        TargetCase{"EnemyThreeDeathsWin", Envelope("Enemy", 3), {{Condition::Enemy, D}, {Condition::Enemy, D}, {Condition::Enemy, D}}, 3, true, true},
        TargetCase{"EnemyTwoDeathsWait", Envelope("Enemy", 3), {{Condition::Enemy, D}, {Condition::Enemy, D}}, 2, false, false},
        TargetCase{"EnemyLevelPrincessDeathLoses", Envelope("Enemy", 3), {{Condition::Enemy, D}, {Condition::Princess, D}}, -1, true, false},
        TargetCase{"PrincessRescueWins", Envelope("Princess"), {{Condition::Princess, R}}, 1, true, true},
        TargetCase{"PrincessDeathLoses", Envelope("Princess"), {{Condition::Princess, D}}, -1, true, false},
        TargetCase{"PrincessLevelEnemyDeathChangesNothing", Envelope("Princess"), {{Condition::Enemy, D}}, 0, false, false},
        TargetCase{"RescuedNonTargetChangesNothing", Envelope("Princess"), {{Condition::Chest, R}}, 0, false, false},
        TargetCase{"ChestLevelHeroDeathLoses", Envelope("Chest"), {{Condition::Hero, D}}, -1, true, false},
        TargetCase{"NtgIgnoredOutsideEnemy", Envelope("Coin", 4), {{Condition::Coin, R}}, 1, true, true},
        // A report after the decision moves the count but never decides again.
        TargetCase{"ReportsAfterWinDoNotDecideAgain", Envelope("Princess"), {{Condition::Princess, R}, {Condition::Hero, D}}, -1, true, true},
        TargetCase{"UnknownConditionKeepsPrincess", Envelope("Dragon"), {{Condition::Princess, R}}, 1, true, true}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

// With two tools required the count goes 1, 2 and raises the event, drops to 1 when a tool is
// released, and raises it again on returning to 2. The direction is the record's "dt".
TEST_F(LevelRules, RequiredToolsRaiseMovePlayerEveryTimeTheCountIsReached) {
  Load(Envelope("Princess", 0, 2, 1), 0);
  lmtest::Engage(true);
  EXPECT_TRUE(h.events().movePlayer.empty());
  lmtest::Engage(true);
  ASSERT_EQ(h.events().movePlayer.size(), 1u);
  EXPECT_EQ(h.events().movePlayer[0].DirectionMove, 1);
  // One slider moved back and forth again.
  lmtest::Engage(false);
  EXPECT_EQ(h.events().movePlayer.size(), 1u);
  lmtest::Engage(true);
  EXPECT_EQ(h.events().movePlayer.size(), 2u);
  EXPECT_EQ(m().currentActived, 2);
  // A new level starts counting from zero.
  Load(Envelope("Princess", 0, 1, -1), 0);
  EXPECT_EQ(m().currentActived, 0);
  lmtest::Engage(true);
  ASSERT_EQ(h.events().movePlayer.size(), 1u);
  EXPECT_EQ(h.events().movePlayer[0].DirectionMove, -1);
}

struct LifeCase {
  int frontier;
  int heartsBefore;
  int64_t immune;
  int heartsAfter;
};
void PrintTo(const LifeCase& c, std::ostream* os) {
  *os << "frontier " << c.frontier << ", " << c.heartsBefore << " hearts, immune " << c.immune << " s";
}
// gtest needs unique names of letters and digits, so the immunity is added where it is set:
// Frontier7Hearts4Immune120 beside Frontier7Hearts2.
std::string LifeCaseName(const ::testing::TestParamInfo<LifeCase>& i) {
  return "Frontier" + std::to_string(i.param.frontier) + "Hearts" + std::to_string(i.param.heartsBefore) +
         (i.param.immune ? "Immune" + std::to_string(i.param.immune) : "");
}

class LivesOnLoss : public lmtest::LevelManagerTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LivesOnLoss, CostOneLifeFromTheFourthFrontierLevelWithoutImmunity) {
  const LifeCase& c = GetParam();
  Progress(c.frontier);
  game::SaverData::SetHeart(c.heartsBefore);
  game::SaverData::Config().thi = c.immune;
  Load(Envelope("Princess"), c.frontier);
  Report(Condition::Princess, D);
  // Config is shared between tests, so the immunity goes back to 0 as soon as the loss has been
  // handled.
  game::SaverData::Config().thi = 0;
  EXPECT_EQ(game::SaverData::Heart(), c.heartsAfter);
}

// Frontiers count from 0, so 3 is the fourth level and the first to cost a heart: 5 becomes 4. In
// the last row 120 seconds of immunity keep all 4.
INSTANTIATE_TEST_SUITE_P(Frontiers, LivesOnLoss,
                         ::testing::Values(LifeCase{0, 5, 0, 5}, LifeCase{1, 5, 0, 5}, LifeCase{2, 3, 0, 3},
                                           LifeCase{3, 5, 0, 4}, LifeCase{7, 2, 0, 1}, LifeCase{7, 1, 0, 0},
                                           LifeCase{7, 4, 120, 4}),
                         LifeCaseName);

// From 100 the first loss at level 60 takes 4 and gives 96, the second takes nothing, and the win
// adds 5 to make 101. The play count goes 1, 2 and returns to 0 as the frontier moves to 61.
TEST_F(LevelRules, ScoreOnTheFrontierFirstLossCostsThenAWinPays) {
  Progress(60, 100);
  Load(Envelope("Princess"), 60);
  Report(Condition::Princess, D);
  EXPECT_EQ(game::SaverData::IQ(), 96);
  ASSERT_EQ(h.events().iqChanged.size(), 1u);
  EXPECT_EQ(h.events().iqChanged[0].NewValue, 96);
  EXPECT_EQ(h.events().iqChanged[0].OldValue, 100);
  EXPECT_EQ(game::SaverData::NumberTimePlay(), 1);

  // Loaded again because a decided level takes no second decision; Load also clears the recorded
  // events.
  Load(Envelope("Princess"), 60);
  Report(Condition::Princess, D);
  EXPECT_EQ(game::SaverData::IQ(), 96);
  EXPECT_EQ(game::SaverData::NumberTimePlay(), 2);

  Load(Envelope("Princess"), 60);
  Report(Condition::Princess, R);
  EXPECT_EQ(game::SaverData::IQ(), 101);
  EXPECT_EQ(game::SaverData::LevelUnlocked(), 61);
  EXPECT_EQ(game::SaverData::NumberTimePlay(), 0);
  EXPECT_FALSE(m().lastTimePlayIsOld);
  EXPECT_TRUE(m().lastTimePlayIsWin);
}

struct IQCase {
  int level;
  bool win;
  int delta;
};
void PrintTo(const IQCase& c, std::ostream* os) { *os << (c.win ? "win" : "loss") << " at level " << c.level; }
std::string IQCaseName(const ::testing::TestParamInfo<IQCase>& i) {
  return std::string(i.param.win ? "Win" : "Loss") + "AtLevel" + std::to_string(i.param.level);
}

class ScoreSteps : public lmtest::LevelManagerTest, public ::testing::WithParamInterface<IQCase> {};

// Starting from a score of 0 makes the final score equal the step. The level is the frontier and
// the play count is 0, so a loss counts as the first one. The score may go below zero: a loss at
// level 49 leaves -3.
TEST_P(ScoreSteps, DependOnTheLevelBand) {
  const IQCase& c = GetParam();
  Progress(c.level, 0);
  Load(Envelope("Princess"), c.level);
  Report(Condition::Princess, c.win ? R : D);
  EXPECT_EQ(game::SaverData::IQ(), c.delta);
}

// The rows sit on both sides of each boundary: a win pays 5 at level 99 and 4 at 100, while a loss
// costs 3 at 49, 4 at 50 and 5 from 100.
INSTANTIATE_TEST_SUITE_P(Bands, ScoreSteps,
                         ::testing::Values(IQCase{0, true, 5}, IQCase{99, true, 5}, IQCase{100, true, 4},
                                           IQCase{49, false, -3}, IQCase{50, false, -4}, IQCase{99, false, -4},
                                           IQCase{100, false, -5}, IQCase{250, false, -5}),
                         IQCaseName);

// Level 3 lies behind the frontier of 8, which is what makes it old. The result carries the
// frontier, 8, and not the level just played.
TEST_F(LevelRules, WinningAnOldLevelKeepsScoreAndFrontierAndRewardsTwo) {
  Progress(8, 50);
  Load(Envelope("Princess"), 3);
  Report(Condition::Princess, R);
  EXPECT_EQ(game::SaverData::IQ(), 50);
  EXPECT_EQ(game::SaverData::LevelUnlocked(), 8);
  EXPECT_TRUE(m().lastTimePlayIsOld);
  game::EventDispatcher::Instance().Dispatch(game::EventKey::DoneAnimationHero(true, true, true));
  ASSERT_EQ(h.events().showResult.size(), 1u);
  const auto& r = h.events().showResult[0];
  EXPECT_EQ(r.Reward, 2);
  EXPECT_EQ(r.Level, 8);
  EXPECT_TRUE(r.isWin);
  EXPECT_TRUE(r.isHaveSword);
  EXPECT_FALSE(r.IgnoreForStory);
}

TEST_F(LevelRules, ResultRewardsAFrontierWinAndNothingForALoss) {
  Progress(4);
  Load(Envelope("Princess"), 4);
  Report(Condition::Princess, R);
  game::EventDispatcher::Instance().Dispatch(game::EventKey::DoneAnimationHero(true, false, false));
  // The result follows the flag in this event and not the manager's own decision: the level was
  // won, yet false gives a loss with no reward.
  game::EventDispatcher::Instance().Dispatch(game::EventKey::DoneAnimationHero(false, false, false));
  ASSERT_EQ(h.events().showResult.size(), 2u);
  EXPECT_EQ(h.events().showResult[0].Reward, game::Constants::CoinPerLevel);
  EXPECT_EQ(h.events().showResult[0].Level, 5);  // the frontier after the win
  EXPECT_EQ(h.events().showResult[1].Reward, 0);
  EXPECT_FALSE(h.events().showResult[1].isWin);
}

TEST_F(LevelRules, EndGameComesAfterItsRealTimeDelayWithTheFrontierOfItsMoment) {
  Progress(4);
  Load(Envelope("Princess"), 4);
  // Game time stopped: the delays run on real time all the same.
  engine::Time::SetTimeScale(0);
  Report(Condition::Princess, R);
  // At 60 frames a second 45 frames are 0.75 s, and the 6 after them make 0.85 s, so a win must be
  // announced between the two. The loss below is checked the same way between 0.25 s and 0.35 s.
  h.Frames(long(0.75 * 60));
  EXPECT_TRUE(h.events().endGame.empty());
  h.Frames(6);
  ASSERT_EQ(h.events().endGame.size(), 1u);
  EXPECT_TRUE(h.events().endGame[0].isWin);
  EXPECT_EQ(h.events().endGame[0].Level, 4);  // remembered before the frontier moved
  EXPECT_EQ(h.events().endGame[0].Reward, 0);

  Load(Envelope("Princess"), 5);
  Report(Condition::Princess, D);
  h.Frames(long(0.25 * 60));
  EXPECT_TRUE(h.events().endGame.empty());
  h.Frames(6);
  ASSERT_EQ(h.events().endGame.size(), 1u);
  EXPECT_FALSE(h.events().endGame[0].isWin);
  EXPECT_EQ(h.events().endGame[0].Level, 5);
  // The time scale is global and would keep game time stopped for later tests.
  engine::Time::SetTimeScale(1);
}

// The fault this guards against: a won level's 0.8 s EndGame call fired into the replayed level and
// ended it before the player had touched anything.
TEST_F(LevelRules, AStaleEndCallNeverEndsTheNextLevel) {
  Progress(4);
  struct Step {
    const char* how;
    std::function<void()> leave;
  };
  std::vector<Step> ways = {
      {"replay", [&] { h.Replay(); }},
      {"another level", [&] { ASSERT_TRUE(h.LoadRecord(Envelope("Princess"), 6)); }},
      {"clear", [&] { m().Clear(); }},
  };
  for (const Step& w : ways) {
    SCOPED_TRACE(w.how);
    Load(Envelope("Princess"), 4);
    Report(Condition::Princess, R);
    EXPECT_EQ(m().PendingLevelCalls(), 1u);
    // Half a second falls short of the 0.8 s delay, so the call is still waiting when the level is
    // left. It must be dropped at that moment, and the 2 seconds that follow run well past the
    // delay.
    h.Seconds(0.5);
    w.leave();
    EXPECT_EQ(m().PendingLevelCalls(), 0u);
    h.Seconds(2);
    EXPECT_TRUE(h.events().endGame.empty());
    if (w.how != std::string("clear")) {
      EXPECT_FALSE(m().hasFinish);
    }
  }
}

TEST_F(LevelRules, ClearRemovesTheLevelAndLaterReportsFindNothing) {
  Load(Envelope("Princess"), 0);
  engine::Handle<engine::GameObject> root(h.root());
  ASSERT_TRUE(root);
  m().Clear();
  EXPECT_FALSE(root);
  EXPECT_EQ(m().LevelGo(), nullptr);
  // With no level left, neither a report nor an engaged tool may move a count or raise an event.
  Report(Condition::Princess, R);
  lmtest::Engage(true);
  EXPECT_EQ(m().currentTarget, 0);
  EXPECT_FALSE(m().hasFinish);
  EXPECT_TRUE(h.events().movePlayer.empty());
}

TEST_F(LevelRules, RatePopupIsAskedWhenTheFrontierReachesItsLevel) {
  int asked = 0;
  m().links().requestRatePopup = [&] { ++asked; };
  // The win moves the frontier from 4 to 5, which meets this value and asks for the popup once.
  game::SaverData::SetLastTimeShowPopupRate(5);
  Progress(4);
  Load(Envelope("Princess"), 4);
  Report(Condition::Princess, R);
  EXPECT_EQ(asked, 1);
  // Already rated: never again.
  game::SaverData::SetWasRate(true);
  // Put back to 4 so that the win reaches 5 again; otherwise level 4 would be an old level and the
  // frontier would not move.
  game::SaverData::SetLevelUnlocked(4);
  Load(Envelope("Princess"), 4);
  Report(Condition::Princess, R);
  EXPECT_EQ(asked, 1);
}

TEST_F(LevelRules, LevelSelectPickerFollowsStartsAndWins) {
  int picker = -1;
  // The two links stand on one local variable, so it shows what the manager writes: 9 when the
  // level starts and 10, the new frontier, after the win.
  m().links().getLastLevelPicker = [&] { return picker; };
  m().links().setLastLevelPicker = [&](int v) { picker = v; };
  Progress(9);
  Load(Envelope("Princess"), 9);
  EXPECT_EQ(picker, 9);
  Report(Condition::Princess, R);
  EXPECT_EQ(picker, 10);
}

}  // namespace
