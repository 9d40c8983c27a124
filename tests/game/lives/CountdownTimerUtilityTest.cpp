/*
 * Steps a bare engine by chosen amounts of time and checks what a countdown reports and which
 * callbacks it runs. The fixture owns the engine, one countdown and one recorder. A test registers
 * callbacks built from the recorder, starts the countdown, steps the engine, then reads the
 * recorder and the countdown's own queries. Time moves only through engine steps, so a value just
 * started stays put until the next step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "game/data/CountdownTimerUtility.h"

namespace lives_test {

using game::CountdownTimerUtility;

class CountdownTest : public ::testing::Test {
 protected:
  // With the default step of one second, n is also the number of ticks expected from a countdown
  // that ticks once a second.
  void Ticks(int n, double dt = 1.0) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // A recorder of the values its tick callback saw, and of completions.
  struct Recorder {
    std::vector<float> ticks;
    int completes = 0;
    void OnTick(float t) { ticks.push_back(t); }
    void OnComplete() { ++completes; }
  };
  // Receiver and method together identify the callback, so a second call for the same recorder
  // builds an equal one. Removal depends on that: the tests pass a freshly built callback, not a
  // kept copy.
  CountdownTimerUtility::TickCallback TickOf(Recorder& r) { return {&r, &Recorder::OnTick}; }
  CountdownTimerUtility::CompleteCallback CompleteOf(Recorder& r) { return {&r, &Recorder::OnComplete}; }

  // Declared before the countdown so that it is built first and destroyed last; the countdown's
  // timer runs on this engine.
  engine::Engine engine{engine::EngineOptions{7}};
  CountdownTimerUtility countdown;
  Recorder rec;
};

TEST_F(CountdownTest, TicksEverySecondCompletesAtZeroAndGoesOnBelow) {
  countdown.AssignOnTick(TickOf(rec));
  countdown.AssignOnComplete(CompleteOf(rec));
  EXPECT_TRUE(countdown.StartCountDown(2));
  EXPECT_TRUE(countdown.StillCountDown());
  EXPECT_TRUE(countdown.StreamIsLive());
  for (int i = 0; i < 3; ++i) engine.Step(0.5);  // 1.5 s: one tick
  EXPECT_EQ(rec.ticks, (std::vector<float>{1}));
  // Half a second is carried over from the 1.5 s above, so the total is 4.5 s and four ticks: 1,
  // 0, -1, -2.
  Ticks(3);
  EXPECT_EQ(rec.ticks, (std::vector<float>{1, 0, -1, -2}));
  EXPECT_EQ(rec.completes, 1);  // only at exactly 0
  EXPECT_TRUE(countdown.StillCountDown());
  // The two queries part below zero: the timer still runs, but the value -2 no longer counts as
  // live.
  EXPECT_FALSE(countdown.StreamIsLive());
  EXPECT_EQ(countdown.TimeRemain(), -2);
}

TEST_F(CountdownTest, LongFrameCatchesUpEveryDueTick) {
  countdown.AssignOnTick(TickOf(rec));
  countdown.StartCountDown(10);
  engine.Step(3.5);
  EXPECT_EQ(rec.ticks, (std::vector<float>{9, 8, 7}));
  engine.Step(0.5);  // the carried half second completes the fourth
  EXPECT_EQ(countdown.TimeRemain(), 6);
}

TEST_F(CountdownTest, StartWithoutForceKeepsARunningCountdown) {
  countdown.StartCountDown(10);
  Ticks(2);
  // A refused start returns false and drops its value: the countdown stays at 10 - 2 = 8.
  EXPECT_FALSE(countdown.StartCountDown(100));
  EXPECT_EQ(countdown.TimeRemain(), 8);
  // Forced: the new value on the same timer, so still one tick a second.
  EXPECT_TRUE(countdown.StartCountDown(100, 1, true));
  Ticks(3);
  EXPECT_EQ(countdown.TimeRemain(), 97);
  // A second timer would take two off each second and leave 94 instead of 97.
  EXPECT_EQ(engine.timers().RunningCount(), 1u);
}

TEST_F(CountdownTest, StartAtZeroOrBelowTakesTheNewValueWithoutForce) {
  countdown.StartCountDown(1);
  Ticks(1);
  ASSERT_EQ(countdown.TimeRemain(), 0);
  // At exactly 0 the timer is still running, yet the countdown counts as over, so no force is
  // needed.
  EXPECT_TRUE(countdown.StartCountDown(5));
  EXPECT_EQ(countdown.TimeRemain(), 5);
  // Six ticks take 5 down to -1, which covers a start from below zero as well.
  Ticks(6);
  ASSERT_EQ(countdown.TimeRemain(), -1);
  EXPECT_TRUE(countdown.StartCountDown(5));
  EXPECT_EQ(engine.timers().RunningCount(), 1u);
}

TEST_F(CountdownTest, FinishCompletesFirstOnRequestThenStopsAndDropsTickCallbacks) {
  int completedAt = 99;
  countdown.AssignOnTick(TickOf(rec));
  countdown.AssignOnComplete(
      CountdownTimerUtility::CompleteCallback::Keyed(&completedAt, [&] { completedAt = int(countdown.TimeRemain()); }));
  countdown.StartCountDown(10);
  Ticks(1);
  countdown.Finish(true);
  EXPECT_EQ(completedAt, 9);  // ran before the value was cleared
  EXPECT_EQ(countdown.TimeRemain(), -1);
  EXPECT_FALSE(countdown.StillCountDown());
  // Finish clears the tick callbacks but keeps the completion, so a later round on the same
  // countdown would still call it.
  EXPECT_EQ(countdown.TickCount(), 0u);
  EXPECT_EQ(countdown.CompleteCount(), 1u);
  Ticks(3);
  EXPECT_EQ(rec.ticks.size(), 1u);

  // Back to a value the countdown can't produce here, so a completion run by Finish(false) would
  // show.
  completedAt = 99;
  countdown.StartCountDown(3);
  countdown.Finish(false);
  EXPECT_EQ(completedAt, 99);
}

TEST_F(CountdownTest, CallbacksNullDuplicatesAndRemovalByIdentity) {
  countdown.AssignOnTick(nullptr);
  countdown.AssignOnComplete(nullptr);
  // A null key makes the whole callback count as null, even with a real lambda beside it.
  countdown.AssignOnTick(CountdownTimerUtility::TickCallback::Keyed(nullptr, [](float) {}));
  EXPECT_EQ(countdown.TickCount(), 0u);
  EXPECT_EQ(countdown.CompleteCount(), 0u);

  Recorder other;
  countdown.AssignOnTick(TickOf(rec));
  countdown.AssignOnTick(TickOf(rec));
  countdown.AssignOnTick(TickOf(other));
  countdown.StartCountDown(5);
  Ticks(1);
  EXPECT_EQ(rec.ticks.size(), 2u);  // added twice, called twice
  countdown.UnAssignOnTick(TickOf(rec));  // one copy goes
  Ticks(1);
  EXPECT_EQ(rec.ticks.size(), 3u);
  countdown.UnAssignOnTick(TickOf(other));
  countdown.UnAssignOnTick(TickOf(other));  // not there: nothing
  Ticks(1);
  EXPECT_EQ(other.ticks.size(), 2u);
  // Two calls on the first tick, then one on each of the next two: 2 + 1 + 1 = 4.
  EXPECT_EQ(rec.ticks.size(), 4u);

  // A lambda goes with its key, not with another key.
  int a = 0, b = 0, hits = 0;
  countdown.AssignOnTick(CountdownTimerUtility::TickCallback::Keyed(&a, [&](float) { ++hits; }));
  countdown.UnAssignOnTick(CountdownTimerUtility::TickCallback::Keyed(&b, [&](float) {}));
  // Only the key is compared: this lambda is a different one from the lambda that was added, and
  // it is still found.
  EXPECT_TRUE(countdown.HasTick(CountdownTimerUtility::TickCallback::Keyed(&a, [](float) {})));
  countdown.UnAssignOnTick(CountdownTimerUtility::TickCallback::Keyed(&a, [](float) {}));
  EXPECT_FALSE(countdown.HasTick(CountdownTimerUtility::TickCallback::Keyed(&a, [](float) {})));
}

struct MenuLike : engine::Component {
  int ticks = 0;
  void OnTick(float) { ++ticks; }
};

TEST_F(CountdownTest, CallbackOfADestroyedSceneObjectIsNeverCalled) {
  engine::GameObject* go = engine::GameObject::Create("Menu");
  auto* menu = go->AddComponent<MenuLike>();
  countdown.AssignOnTick({menu, &MenuLike::OnTick});
  countdown.StartCountDown(10);
  Ticks(1);
  EXPECT_EQ(menu->ticks, 1);
  engine::Destroy(go);
  Ticks(3);  // would touch freed memory if it were called
  // The dead callback has left the list, while the countdown itself goes on: 10 - 4 = 6.
  EXPECT_EQ(countdown.TickCount(), 0u);
  EXPECT_EQ(countdown.TimeRemain(), 6);
}

TEST_F(CountdownTest, CompletionThatRestartsKeepsOneTimer) {
  // What regeneration does: at 0 the completion starts the next round without force.
  countdown.AssignOnComplete(
      CountdownTimerUtility::CompleteCallback::Keyed(this, [&] { countdown.StartCountDown(3); }));
  countdown.AssignOnTick(TickOf(rec));
  countdown.StartCountDown(2);
  // 2 goes to 1, then 0, where the completion sets 3; then 2, 1, 0 and 3 again. The restart value
  // is not itself a tick, so 3 is missing from the recorded values.
  Ticks(5);
  EXPECT_EQ(rec.ticks, (std::vector<float>{1, 0, 2, 1, 0}));
  EXPECT_EQ(countdown.TimeRemain(), 3);
  EXPECT_EQ(engine.timers().RunningCount(), 1u);
}

TEST_F(CountdownTest, TimerStopsWithItsOwnerAndWithoutAnEngineNothingTicks) {
  engine::GameObject* go = engine::GameObject::Create("Owner");
  auto* owner = go->AddComponent<MenuLike>();
  CountdownTimerUtility owned(owner);
  owned.StartCountDown(10);
  Ticks(1);
  engine::Destroy(go);
  Ticks(2);
  EXPECT_FALSE(owned.StillCountDown());
  // Stopping with the owner leaves the value where the last tick put it: 10 - 1 = 9.
  EXPECT_EQ(owned.TimeRemain(), 9);
}

}  // namespace lives_test
