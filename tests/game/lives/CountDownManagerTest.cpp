/*
 * Checks how lives come back over time: what a start makes of the stored heart count, remainder
 * and stamp, and what each second of play then does to them. A test first writes the records, then
 * calls PreLoad, which recomputes lives from the gap between stamp and clock and sets the
 * countdown going. After that Pass moves clock and timers together, while SetClock alone moves the
 * clock with no frame run, as time away does. The countdown held by the manager and the stored
 * clock in SaverData are compared throughout, because a later start has just the stored clock to
 * go by.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "LivesFixture.h"
#include "engine/core/Log.h"
#include "game/data/Constants.h"
#include "game/data/LivesHooks.h"

namespace lives_test {

using game::CountDownKey;
using game::CountdownTimerUtility;
using game::SaverData;

// ---- recompute from the stored clock ----

struct RecomputeCase {
  const char* name;
  // Goes into pt.cp and sets the interval: the rows with -1 and 0 regenerate in 900 s, 1 in 720 s
  // and 4 in 765 s.
  int pet;
  int heart;
  // Seconds that were left to the next life at the moment of the stamp.
  int64_t reh;
  int64_t away;  // seconds from the stamp to the start
  int heartAfter;
  int64_t countdownAfter;  // -1: stopped
};

// GoogleTest finds this overload by argument lookup and prints the row's name on a failure instead
// of its raw bytes.
void PrintTo(const RecomputeCase& c, std::ostream* os) { *os << c.name; }

class Recompute : public LivesFixture, public ::testing::WithParamInterface<RecomputeCase> {};

TEST_P(Recompute, LivesAndCountdownFollowTheStoredClock) {
  const RecomputeCase& c = GetParam();
  SaverData::Player().pt.cp = c.pet;
  Stored(c.heart, c.reh, T);
  // Only the clock jumps; no frame runs, so the whole gap has to be made up by PreLoad. The
  // remainder is gained * interval - (elapsed - reh). In Elapsed1200 that is 1 + 1000 / 900 = 2
  // lives and 2 * 900 - 1000 = 800 s. FiftyMinutesFills earns 1 + 2799 / 900 = 4, but 2 + 4 is
  // held at 5 and the countdown stops.
  SetClock(T + c.away);
  Manager().PreLoad();
  EXPECT_EQ(SaverData::Heart(), c.heartAfter);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), c.countdownAfter);
  if (c.countdownAfter > 0) {
    EXPECT_TRUE(HeartCountdown().StillCountDown());
    // The stored clock names the same moment as the countdown.
    EXPECT_EQ(SaverData::TimeRemainHeart(), c.countdownAfter);
    // The stamp has to move to the present along with the remainder, or the same time away would
    // be counted again at the next start.
    EXPECT_EQ(SaverData::UpdateHeartTime(), now);
  } else {
    EXPECT_FALSE(HeartCountdown().StillCountDown());
    EXPECT_EQ(SaverData::UpdateHeartTime(), -1);
  }
}

// elapsed = away - 1; below reh nothing is gained, else 1 + (elapsed - reh) / interval lives.
INSTANTIATE_TEST_SUITE_P(
    Lives, Recompute,
    ::testing::Values(RecomputeCase{"Elapsed100", -1, 2, 200, 101, 2, 100},
                      RecomputeCase{"Elapsed1200", -1, 2, 200, 1201, 4, 800},
                      RecomputeCase{"FiftyMinutesFills", -1, 2, 200, 50 * 60, 5, -1},
                      RecomputeCase{"OneSecondShortOfALife", -1, 2, 200, 200, 2, 1},
                      RecomputeCase{"ExactlyALife", -1, 2, 200, 201, 3, 900},
                      RecomputeCase{"ZeroLivesLongAway", -1, 0, 900, 10 * 86400, 5, -1},
                      RecomputeCase{"Pet1FasterLives", 1, 2, 200, 1201, 4, 2 * 720 - 1000},
                      RecomputeCase{"Pet4FasterLives", 4, 2, 200, 1201, 4, 2 * 765 - 1000},
                      RecomputeCase{"Pet0SameInterval", 0, 1, 100, 1001, 3, 2 * 900 - 900}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike lives that fill up during the recompute, which leave the stamp at -1, lives already full
// at the start leave it at the start time.
TEST_F(LivesFixture, FullLivesAtStartStampTheClockAndLeaveTheCountdownIdle) {
  Stored(5, 0, -1);
  Manager().PreLoad();
  EXPECT_EQ(SaverData::UpdateHeartTime(), T);
  EXPECT_FALSE(HeartCountdown().StillCountDown());
  EXPECT_EQ(SaverData::Player().heart, 5);
}

// Without the flag this gap would fill the lives: elapsed 4999 against 300 left gives 1 + 4699 /
// 900 = 6. The stored field is read directly, since Heart() can report a different number from the
// one stored.
TEST_F(LivesFixture, UnlimitedLivesCountAsFull) {
  Stored(1, 300, T - 5000);
  SaverData::Player().uh = true;
  Manager().PreLoad();
  EXPECT_EQ(SaverData::Player().heart, 1);  // nothing added to the stored count
  EXPECT_EQ(SaverData::UpdateHeartTime(), T);
}

TEST_F(LivesFixture, ClockMovedBackwardsGainsNothingButRegenerationGoesOn) {
  Stored(2, 200, T + 500);  // stamped "in the future" of the clock now
  engine::LogCapture log;
  Manager().PreLoad();
  EXPECT_EQ(SaverData::Heart(), 2);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 200);
  EXPECT_TRUE(HeartCountdown().StillCountDown());
  EXPECT_EQ(SaverData::UpdateHeartTime(), T + 500);  // never stamped with the clock set back
  EXPECT_TRUE(log.Contains("[CountDownManager]"));
  Pass(10);
  EXPECT_EQ(SaverData::UpdateHeartTime(), T + 510);  // each second played moves the stamp on
  // With the 10 seconds before, this makes the 200 s of the stored remainder, so the life comes
  // from play alone and the 500 s step back costs nothing.
  Pass(190);
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_GT(Manager().TimeRemainCountHeart(), 0);
  EXPECT_LE(Manager().TimeRemainCountHeart(), 900);
}

// A remainder of 0 cannot be counted down, so it is raised to 1, the smallest positive one, and
// the life comes a second later.
TEST_F(LivesFixture, ClockMovedBackwardsWithAStaleRemainderStillRestartsAPositiveCountdown) {
  Stored(2, 0, T + 50);
  Manager().PreLoad();
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 1);
  Pass(1);
  EXPECT_EQ(SaverData::Heart(), 3);
}

// Stored values no countdown can run down: each start still gives the next life within the interval.
class OutOfRangeStoredClock : public LivesFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutOfRangeStoredClock, StillRegeneratesWithinTheInterval) {
  // The record goes in as raw text and through LoadAll, so the extreme numbers take the same way
  // in as a real save.
  store.SetString("PD", GetParam());
  SaverData::LoadAll();
  Manager().PreLoad();
  EXPECT_EQ(SaverData::Heart(), 2);
  // One full interval must give exactly one life: a huge remainder may not delay it, nor an
  // ancient stamp fill the lives at once.
  Pass(900);
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_GT(Manager().TimeRemainCountHeart(), 0);
  EXPECT_LE(Manager().TimeRemainCountHeart(), 900);
}

// The first two rows are stamped 100 s before T, so nothing is gained from the gap and just the
// remainder is out of range. In the third the stamp is the smallest int64_t, and T minus it does
// not fit the type.
INSTANTIATE_TEST_SUITE_P(Lives, OutOfRangeStoredClock,
                         ::testing::Values(R"({"heart":2,"updateHeartTime":1699999900,"reh":9223372036854775807})",
                                           R"({"heart":2,"updateHeartTime":1699999900,"reh":1000000000000})",
                                           R"({"heart":2,"updateHeartTime":-9223372036854775808,"reh":100})"));

TEST_F(LivesFixture, StartingAgainWithinASecondStillRunsTheCountdown) {
  Stored(3, 400, T - 1);  // elapsed 0
  Manager().PreLoad();
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 400);
  EXPECT_TRUE(HeartCountdown().StillCountDown());
}

// ---- running ----

TEST_F(LivesFixture, TicksKeepTheStoredClockAndALifeComesAtZero) {
  Stored(3, 3, T - 1);
  Manager().PreLoad();
  Pass(2);
  EXPECT_EQ(SaverData::TimeRemainHeart(), 1);
  EXPECT_EQ(SaverData::UpdateHeartTime(), now);
  Pass(1);
  EXPECT_EQ(SaverData::Heart(), 4);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 900);
  EXPECT_EQ(SaverData::TimeRemainHeart(), 900);
  Pass(5);
  EXPECT_EQ(SaverData::TimeRemainHeart(), 895);
  // Starting over after a life must reuse or replace the repeating timer; a second one left
  // running would tick the clock twice a second.
  EXPECT_EQ(engine.timers().RunningCount(), 1u);
}

TEST_F(LivesFixture, LastLifeStopsTheCountdownAndDropsTheMenusCallbacks) {
  Stored(4, 2, T - 1);
  Manager().PreLoad();
  std::vector<float> shown;
  // The address of shown is the callback's identity, which is how a countdown recognises a
  // callback it already holds.
  auto menuTick = CountdownTimerUtility::TickCallback::Keyed(&shown, [&](float t) { shown.push_back(t); });
  Manager().AssignCount(CountDownKey::Normal_Heart, menuTick, nullptr);
  Pass(2);
  EXPECT_EQ(SaverData::Heart(), 5);
  EXPECT_EQ(SaverData::UpdateHeartTime(), -1);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), -1);
  EXPECT_FALSE(HeartCountdown().StillCountDown());
  EXPECT_EQ(HeartCountdown().TickCount(), 0u);
  // The tick at zero still reaches the menu; the callbacks are dropped after it.
  EXPECT_EQ(shown, (std::vector<float>{1, 0}));

  // A loss later starts over; the menu must register again to hear it.
  SaverData::SetHeart(4);
  Pass(1);
  EXPECT_EQ(shown.size(), 2u);
  // The stored clock moves again, so the manager's own tick, dropped with the menu's, was attached
  // anew by the loss.
  EXPECT_EQ(SaverData::TimeRemainHeart(), 899);
}

TEST_F(LivesFixture, LosingAtFullLivesStartsTheFullIntervalAndStampsTheClock) {
  Stored(5, 0, -1);
  Manager().PreLoad();  // leaves updateHeartTime at the start time
  // Ten minutes at full lives with no frame run. If the loss kept the stamp at T, those 600 s
  // would count towards the new interval at the next start.
  SetClock(T + 600);
  SaverData::SetHeart(SaverData::Heart() - 1);
  EXPECT_EQ(SaverData::Heart(), 4);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 900);
  EXPECT_EQ(SaverData::TimeRemainHeart(), 900);
  EXPECT_EQ(SaverData::UpdateHeartTime(), T + 600);

  // A second loss while it runs leaves the countdown alone.
  Pass(10);
  SaverData::SetHeart(3);
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 890);
}

// Each of these calls can lead to a start of the same countdown. A second copy of the tick would
// do the storing twice for each second.
TEST_F(LivesFixture, StartsNeverAttachTheStoredClockTickTwice) {
  Stored(2, 100, T - 1);
  Manager().PreLoad();
  Manager().StartCountDown();
  Manager().HeartCountDown(true);
  SaverData::SetHeart(1);
  EXPECT_EQ(HeartCountdown().TickCount(), 1u);
}

TEST_F(LivesFixture, BonusHeartAddsOneThroughTheWriter) {
  Stored(2, 300, T - 1);
  Manager().PreLoad();
  Manager().BonusHeart();
  EXPECT_EQ(SaverData::Heart(), 3);
  Manager().BonusHeart();
  Manager().BonusHeart();
  // The bonus that fills the lives also stops the countdown, and one more on top changes nothing.
  EXPECT_EQ(SaverData::Heart(), 5);
  EXPECT_FALSE(HeartCountdown().StillCountDown());
  Manager().BonusHeart();
  EXPECT_EQ(SaverData::Heart(), 5);
}

TEST_F(LivesFixture, DisabledManagerNeitherAddsLivesNorStoresTheClock) {
  Stored(3, 2, T - 1);
  Manager().PreLoad();
  Manager().SetEnabled(false);
  // Three seconds would run the 2 s remainder past zero, so both the life and the stored clock are
  // put to the test.
  Pass(3);
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_EQ(SaverData::TimeRemainHeart(), 2);
  Manager().SetEnabled(true);
  // A forced start after enabling must leave one tick and one completion callback, not a second
  // pair beside the first.
  Manager().HeartCountDown(true);
  EXPECT_EQ(HeartCountdown().TickCount(), 1u);
  EXPECT_EQ(HeartCountdown().CompleteCount(), 1u);
}

// ---- immunity ----

TEST_F(LivesFixture, ImmunityCountsDownIntoTheStoredSecondsAndPastZero) {
  Stored(5, 0, -1);
  SaverData::Config().thi = 3;
  Manager().PreLoad();
  EXPECT_EQ(Manager().TimeImmune(), 3);
  Pass(2);
  EXPECT_EQ(SaverData::TimeImmune(), 1);
  EXPECT_EQ(SaverData::Heart(), 5);
  // From 1 the seconds go through 0 to -1. Only then does Heart() report the stored count again,
  // as the last two lines check.
  Pass(2);
  EXPECT_EQ(SaverData::TimeImmune(), -1);  // no longer immune
  SaverData::SetHeart(2);
  EXPECT_EQ(SaverData::Heart(), 2);
}

TEST_F(LivesFixture, ImmunityNeedsSecondsLeftAndForceToReplaceARunningOne) {
  Manager().PreLoad();
  Manager().HeartImmuneCountDown(true);
  // Force alone starts nothing, as no immune seconds are stored yet.
  EXPECT_FALSE(Manager().Get(CountDownKey::Count_Down_Immune).StillCountDown());
  SaverData::SetTimeImmune(300);
  Manager().HeartImmuneCountDown(true);
  Pass(10);
  SaverData::SetTimeImmune(300);
  // Unforced, the running countdown keeps its 290 s although 300 are stored; the forced call below
  // takes up the stored 300.
  Manager().HeartImmuneCountDown(false);
  EXPECT_EQ(Manager().TimeImmune(), 290);
  Manager().HeartImmuneCountDown(true);
  EXPECT_EQ(Manager().TimeImmune(), 300);
}

TEST_F(LivesFixture, UnAssignCountTouchesOnlyTheCountdownOfItsKey) {
  Manager().PreLoad();
  int key = 0;
  auto tick = CountdownTimerUtility::TickCallback::Keyed(&key, [](float) {});
  auto done = CountdownTimerUtility::CompleteCallback::Keyed(&key, [] {});
  Manager().AssignCount(CountDownKey::Normal_Heart, tick, done);
  Manager().AssignCount(CountDownKey::Count_Down_Immune, tick, done);
  // Both countdowns hold callbacks with the same key, so a removal that went by the callback alone
  // would empty the heart countdown too.
  Manager().UnAssignCount(CountDownKey::Count_Down_Immune, tick, done);
  EXPECT_TRUE(HeartCountdown().HasTick(tick));
  EXPECT_TRUE(HeartCountdown().HasComplete(done));
  auto& immune = Manager().Get(CountDownKey::Count_Down_Immune);
  EXPECT_FALSE(immune.HasTick(tick));
  EXPECT_FALSE(immune.HasComplete(done));
}

// ---- resume ----

TEST_F(LivesFixture, ResumeCountsTimeAwayForLives) {
  Stored(2, 200, T - 1);
  Manager().PreLoad();
  Pass(10);  // reh 190 as of T + 10
  // Needed before LoadAll below, which replaces the records in memory with the saved ones.
  ASSERT_TRUE(SaverData::SaveAll());
  // In the background the frames stop; the records are read again on return.
  SetClock(now + 1200);
  SaverData::LoadAll();
  Manager().OnResumeFromBackground();
  EXPECT_EQ(SaverData::Heart(), 4);  // elapsed 1199: 1 + (1199 - 190) / 900
  EXPECT_EQ(Manager().TimeRemainCountHeart(), 2 * 900 - (1199 - 190));
}

TEST_F(LivesFixture, ResumeDoesNotCountTimeAwayForImmunity) {
  Stored(2, 200, T - 1);
  SaverData::Config().thi = 100;
  Manager().PreLoad();
  Pass(10);
  ASSERT_TRUE(SaverData::SaveAll());
  SetClock(now + 1200);
  SaverData::LoadAll();
  Manager().OnResumeFromBackground();
  // 100 s less the 10 played; the 1200 s in the background are not taken off.
  EXPECT_EQ(Manager().TimeImmune(), 90);
  // Immune lives read full, so nothing is recomputed and the stored count stays.
  EXPECT_EQ(SaverData::Heart(), 5);
  EXPECT_EQ(SaverData::Player().heart, 2);
  EXPECT_EQ(SaverData::UpdateHeartTime(), now);
}

TEST_F(LivesFixture, HeartWriterWithoutAManagerOnlyStoresTheCount) {
  game::LivesHooks::ConnectHeartTimer();
  SaverData::SetHeart(3);  // no manager yet: nothing is created behind the writer's back
  // Asked through HasInstance because Manager() goes through Instance(), which would create the
  // manager and spoil the check.
  EXPECT_FALSE(game::CountDownManager::HasInstance());
  EXPECT_EQ(SaverData::Heart(), 3);
  EXPECT_EQ(SaverData::UpdateHeartTime(), T);
  EXPECT_TRUE(game::LivesHooks::HeartTimerConnected());
}

}  // namespace lives_test
