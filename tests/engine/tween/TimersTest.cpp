/*
 * Drives the repeating timers with hand-picked frame lengths through Engine::Step and counts the
 * ticks that result. Timers are started and cancelled through the static Timers facade, which
 * finds the current engine, and the fixture's manager is asked for counts and remaining time. The
 * cases cover catch-up within a long frame, ticks that change the set of timers, handle reuse,
 * owners and bad input. The final test runs without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"

using namespace engine;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  TimerManager& timers() { return engine.timers(); }
  Engine engine{EngineOptions{7}};
  int ticks = 0;
};

TEST_F(TimerTest, TicksOncePerPeriodOnRealTime) {
  Time::SetTimeScale(0);  // countdowns go on while the game is slowed or stopped
  TimerHandle h = Timers::Start(1.0, [&] { ++ticks; });
  // Seven steps make 1.75 s: one tick, with 0.25 s left to the next. Quarters are exact in binary,
  // so the comparison is not blurred by rounding.
  for (int i = 0; i < 7; ++i) engine.Step(0.25);
  EXPECT_EQ(ticks, 1);
  EXPECT_DOUBLE_EQ(timers().TimeToNextTick(h), 0.25);
  engine.Step(0.25);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(Timers::IsRunning(h));
}

TEST_F(TimerTest, LongFrameRunsEveryDueTickAndCarriesTheRemainder) {
  std::vector<int> perFrame;
  Timers::Start(1.0, [&] { ++ticks; });
  // Time since the last tick after each frame: 0.5, 0.9, 0, 0.99, 0. The third and fifth frames
  // land on a full period, where a tick is already due despite rounding in the sums.
  for (double dt : {3.5, 0.4, 0.1, 0.99, 0.01}) {
    int before = ticks;
    engine.Step(dt);
    perFrame.push_back(ticks - before);
  }
  EXPECT_EQ(perFrame, (std::vector<int>{3, 0, 1, 0, 1}));
}

TEST_F(TimerTest, DoesNotDriftOverManyFrames) {
  Timers::Start(1.0, [&] { ++ticks; });
  // 1/60 has no exact binary form, so 600 steps need not sum to exactly 10. The tick must still
  // come on step 600, and after 3000 more the total is 60.
  for (int i = 0; i < 599; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(ticks, 9);
  engine.Step(1.0 / 60);
  EXPECT_EQ(ticks, 10);  // exactly on the tenth second, not a frame late
  for (int i = 0; i < 60 * 50; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(ticks, 60);
}

TEST_F(TimerTest, RepeatCountStopsTheTimerAndItsLastTickSeesItStopped) {
  // Declared apart from Start because the callback captures it by reference and reads it when it
  // ticks.
  TimerHandle h;
  std::vector<bool> runningInTick;
  h = Timers::Start(0.5, [&] { runningInTick.push_back(Timers::IsRunning(h)); }, 3);
  engine.Step(10);
  // The 10 s frame has room for 20 ticks, but the count allows 3. The timer is marked stopped
  // before its third callback runs, hence the last false.
  EXPECT_EQ(runningInTick, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(Timers::IsRunning(h));
  EXPECT_EQ(timers().RunningCount(), 0u);
}

TEST_F(TimerTest, TickMayCancelItsOwnTimerEvenInACatchUpFrame) {
  TimerHandle h;
  h = Timers::Start(1.0, [&] {
    ++ticks;
    EXPECT_TRUE(Timers::Cancel(h));
  });
  // Three ticks are due in this frame; cancelling inside the first drops the other two.
  engine.Step(3.5);
  engine.Step(3);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(Timers::Cancel(h));
}

TEST_F(TimerTest, TickMayStartTimersWhichFirstCountOnTheNextFrame) {
  int inner = 0;
  TimerHandle second;
  Timers::Start(
      1.0,
      [&] {
        ++ticks;
        second = Timers::Start(0.1, [&] { ++inner; });
      },
      1);
  engine.Step(2);  // the new timer does not take a share of this long frame
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(inner, 0);
  EXPECT_TRUE(Timers::IsRunning(second));
  // Counting starts here, so 0.35 s yields three ticks of 0.1 s. A share of the previous frame
  // would have shown up as extra ones.
  engine.Step(0.35);
  EXPECT_EQ(inner, 3);
}

TEST_F(TimerTest, TimerStartedInATickIntoAFreedSlotAheadInTheWalkStillWaits) {
  int late = 0;
  Timers::Start(1.0, [&] { Timers::Start(0.1, [&] { ++late; }); }, 1);
  TimerHandle freed = Timers::Start(5.0, [] {});
  Timers::Start(5.0, [] {});
  // The timer started inside the tick can take this slot, which the same update has yet to visit.
  // It must not be charged the 1.5 s frame when the walk gets there.
  Timers::Cancel(freed);  // its slot comes after the first timer's
  engine.Step(1.5);
  EXPECT_EQ(late, 0);
  engine.Step(0.1);
  EXPECT_EQ(late, 1);
}

TEST_F(TimerTest, TickMayCancelEverything) {
  int other = 0;
  Timers::Start(1.0, [&] {
    ++ticks;
    Timers::CancelAll();
  });
  Timers::Start(1.0, [&] { ++other; });
  // The first timer still has four ticks due and the second has five; CancelAll inside the first
  // tick must drop them all while the update is running.
  engine.Step(5);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(timers().RunningCount(), 0u);
  TimerHandle after = Timers::Start(1.0, [&] { ++other; });  // slots are reused afterwards
  engine.Step(1);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(Timers::IsRunning(after));
}

TEST_F(TimerTest, StaleHandleNeverReachesANewerTimer) {
  TimerHandle old = Timers::Start(1.0, [&] { ++ticks; });
  EXPECT_TRUE(Timers::Cancel(old));
  TimerHandle fresh = Timers::Start(1.0, [&] { ++ticks; });
  // Reusing the index is what makes the test meaningful: only the generation tells the old handle
  // from the new one.
  EXPECT_EQ(fresh.index, old.index);  // same slot, another generation
  EXPECT_FALSE(Timers::Cancel(old));
  EXPECT_FALSE(Timers::IsRunning(old));
  EXPECT_TRUE(Timers::IsRunning(fresh));
  EXPECT_FALSE(Timers::IsRunning(TimerHandle{}));
  EXPECT_FALSE(Timers::Cancel(TimerHandle{}));
  engine.Step(1);
  EXPECT_EQ(ticks, 1);

  TimerHandle fromOtherEngine;
  {
    // While this engine lives the facade uses it; once it is gone, calls reach the fixture's
    // engine again. Its handle must not match a timer there, even if the slot index is the same.
    Engine other;
    fromOtherEngine = Timers::Start(1.0, [] {});
  }
  EXPECT_FALSE(Timers::Cancel(fromOtherEngine));
  EXPECT_TRUE(Timers::IsRunning(fresh));
}

TEST_F(TimerTest, StopsSilentlyWhenItsOwnerIsDestroyed) {
  GameObject* go = GameObject::Create("owner");
  Component* c = go->AddComponent<Component>();
  TimerHandle byObject = Timers::Start(1.0, [&] { ++ticks; }, -1, go);
  TimerHandle byComponent = Timers::Start(1.0, [&] { ++ticks; }, -1, c);
  engine.Step(1);
  EXPECT_EQ(ticks, 2);
  Destroy(go);
  // Checked before any step: destroying the owner counts at once, without waiting for the object
  // to be removed.
  EXPECT_FALSE(Timers::IsRunning(byObject));
  engine.Step(1);  // the owner still exists in this frame, but it is on its way out
  engine.Step(1);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(Timers::IsRunning(byComponent));
  EXPECT_EQ(timers().RunningCount(), 0u);
}

TEST_F(TimerTest, ThrowingTickIsLoggedAndTheTimerGoesOn) {
  LogCapture log;
  Timers::Start(1.0, [&] {
    if (++ticks == 1) throw std::runtime_error("tick failed");
  });
  // Both ticks fall due in this one frame, so the exception from the first must not stop the
  // catch-up loop.
  engine.Step(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(log.Contains("[Timers]", LogLevel::Error));
  EXPECT_TRUE(log.Contains("tick failed"));
}

TEST_F(TimerTest, BadArgumentsAreLoggedAndAnswerAnInvalidHandle) {
  LogCapture log;
  const double nan = std::nan("");
  for (double period : {0.0, -1.0, nan, double(INFINITY)}) EXPECT_FALSE(Timers::Start(period, [] {}).IsValid()) << period;
  EXPECT_FALSE(Timers::Start(1.0, nullptr).IsValid());
  EXPECT_FALSE(Timers::Start(1.0, [] {}, 0).IsValid());
  // Four bad periods, one empty callback and one zero repeat count, each logged once.
  EXPECT_EQ(log.Count("[Timers]"), 6u);
  timers().Update(nan);
  EXPECT_EQ(timers().RunningCount(), 0u);
}

// A plain TEST, because the TimerTest fixture would create an engine.
TEST(TimersWithoutEngine, FacadeLogsAndDoesNothing) {
  ASSERT_EQ(Engine::Current(), nullptr);
  LogCapture log;
  EXPECT_FALSE(Timers::Start(1.0, [] {}).IsValid());
  EXPECT_FALSE(Timers::Cancel(TimerHandle{1, 1}));
  Timers::CancelAll();
  EXPECT_TRUE(log.Contains("[Timers] no engine"));
}

}  // namespace
