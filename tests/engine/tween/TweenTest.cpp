/*
 * Checks the general tween engine on plain values: landing, easing, delays, loops, time scale,
 * handles, callbacks and errors. Tests start tweens through getter and setter lambdas over local
 * variables or the fixture's x, step the engine in 1/60 s frames and look at the values, the
 * callback counts and the number of active tweens. Because the lambdas refer to those variables,
 * the variables must outlive any stepping that can still reach them. The last test runs with no
 * engine at all.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class TweenValues : public tweentest::TweenFixture {
 protected:
  float x = 0;
  // Tweens x through lambdas, so a change to x made by the test before the tween starts is seen by
  // the getter.
  TweenHandle ToX(float end, float duration) {
    return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
  }
};

// Records the callbacks of one tween. The lambdas capture this, so an instance must stay in place
// for as long as its tween can call back.
struct Counts {
  int start = 0, update = 0, complete = 0, kill = 0;
  // Updates are counted but left out here, as their number depends on the frame count and would
  // make the sequence hard to compare.
  std::vector<std::string> order;
  TweenHandle& Watch(TweenHandle& h) {
    return h.OnStart([this] { ++start; order.push_back("start"); })
        .OnUpdate([this] { ++update; })
        .OnComplete([this] { ++complete; order.push_back("complete"); })
        .OnKill([this] { ++kill; order.push_back("kill"); });
  }
};

// Awkward numbers and overshooting eases: the last applied value must still be the end value itself.
TEST_F(TweenValues, EveryValueTypeLandsExactlyOnItsEndAndCompletesOnce) {
  float f = 0.1f;
  Vec2 v2{0.1f, -3.3f};
  Vec3 v3{0.1f, 7.77f, -0.3f};
  Color c{0.1f, 0.2f, 0.3f, 0.9f};
  const Vec2 end2{0.7f, 1e-3f};
  const Vec3 end3{-2.2f, 0.35f, 1.9f};
  const Color endC{0.95f, 0.05f, 0.61f, 0.33f};
  Counts counts[4];
  // Three of the durations do not fall on a frame: 0.37 s is 22.2 frames. The finishing step
  // overshoots, and the end value must still come out exactly.
  TweenHandle h[4] = {
      Tweens::To([&] { return f; }, [&](float v) { f = v; }, 0.7f, 0.37f).SetEase(Ease::InOutElastic),
      Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, end2, 0.41f).SetEase(Ease::OutBounce),
      Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, end3, 0.29f).SetEase(Ease::OutBack),
      Tweens::To([&] { return c; }, [&](Color v) { c = v; }, endC, 0.5f),
  };
  for (int i = 0; i < 4; ++i) counts[i].Watch(h[i]);
  Seconds(0.6);
  EXPECT_EQ(f, 0.7f);
  EXPECT_EQ(v2, end2);
  EXPECT_EQ(v3, end3);
  EXPECT_EQ(c, endC);
  // Extra frames after the end give a repeated completion or kill a chance to show up in the
  // order.
  Frames(10);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(h[i].IsActive());
    EXPECT_EQ(counts[i].order, (std::vector<std::string>{"start", "complete", "kill"}));
    // The shortest tween, 0.29 s, already spans more than 17 frames.
    EXPECT_GT(counts[i].update, 10);
  }
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenValues, FollowsItsEaseOnTheWay) {
  float a = 0, b = 0, cubic = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, 1).SetEase(Ease::InQuad);
  Tweens::To([&] { return cubic; }, [&](float v) { cubic = v; }, 1, 1).SetEase([](float t) { return t * t * t; });
  // Thirty frames are half of the duration, so the expected values are 0.5, 0.5 squared and 0.5
  // cubed.
  Frames(30);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_NEAR(b, 0.25f, 1e-3f);
  EXPECT_NEAR(cubic, 0.125f, 1e-3f);
}

TEST_F(TweenValues, StartValueIsReadWhenTheDelayEnds) {
  Counts n;
  TweenHandle h = ToX(10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  n.Watch(h);
  Seconds(0.25);
  EXPECT_EQ(n.start, 0);
  EXPECT_EQ(x, 0);
  // Elapsed leaves the delay out; it stays at zero while the tween waits.
  EXPECT_EQ(h.Elapsed(), 0);
  x = 5;  // moved by someone else while the tween waits
  Seconds(0.75);
  EXPECT_EQ(n.start, 1);
  // One second in, the tween has run for 0.5 s: 5 + (10 - 5) * 0.5 = 7.5. A start value read at
  // creation would give 5.
  EXPECT_NEAR(x, 7.5f, 0.05f);
  EXPECT_NEAR(h.Elapsed(), 0.5f, 0.02f);
  Seconds(0.6);
  EXPECT_EQ(x, 10);
}

TEST_F(TweenValues, RelativeEndIsAnOffsetFromTheStart) {
  x = 2;
  ToX(3, 0.5f).SetRelative().SetDelay(0.1f);
  Frames(2);
  x = 4;  // the offset applies to the value at the start, after the delay
  Seconds(0.8);
  // The result is 4 + 3; an end fixed when the tween was made would give 2 + 3 = 5.
  EXPECT_EQ(x, 7);
}

TEST_F(TweenValues, SpeedBasedDurationIsTheDistanceOverTheSpeed) {
  x = 1;
  TweenHandle h = ToX(3, 4).SetSpeedBased();  // 2 units at 4 per second
  EXPECT_EQ(h.Duration(), 0);                // not known before it starts
  Frames(1);
  // The distance needs the start value, so the duration appears with the first step: (3 - 1) / 4 =
  // 0.5 s.
  EXPECT_FLOAT_EQ(h.Duration(), 0.5f);
  // That makes 28 frames, about 0.47 s, just short of the end; three more pass it.
  Frames(27);
  EXPECT_TRUE(h.IsActive());
  Frames(3);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(x, 3);
}

TEST_F(TweenValues, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    // The first value is expected at 1.25 s, a quarter into the second run: restart gives 0.25,
    // yoyo 1 - 0.25, incremental 1 + 0.25.
    float at1_25, final;
  } cases[] = {
      {LoopType::Restart, 2, 0.25f, 1},
      {LoopType::Yoyo, 2, 0.75f, 0},  // an even number of yoyo runs ends back at the start
      {LoopType::Yoyo, 3, 0.75f, 1},
      {LoopType::Incremental, 3, 1.25f, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(int(c.type) * 10 + c.loops);
    // The start value is read from x, so the previous case's result must not leak into this one.
    x = 0;
    int completes = 0;
    TweenHandle h = ToX(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
    Seconds(1.25);
    EXPECT_NEAR(x, c.at1_25, 0.02f);
    // Steps through the remaining runs plus 0.05 s of margin; with 2 loops that is 0.8 s, ending
    // at 2.05 s.
    Seconds(double(c.loops) - 1.25 + 0.05);
    EXPECT_EQ(x, c.final);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenValues, InfiniteLoopsRunUntilKilled) {
  int completes = 0;
  TweenHandle h = ToX(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Seconds(9.5);
  EXPECT_TRUE(h.IsActive());
  // Nine runs are over and the tenth goes backwards, so halfway through it x is 0.5 on its way
  // down.
  EXPECT_NEAR(x, 0.5f, 0.02f);
  // Elapsed adds up over all runs instead of starting again with each loop.
  EXPECT_NEAR(h.Elapsed(), 9.5f, 0.02f);
  Seconds(0.25);  // in an odd (backwards) run
  EXPECT_NEAR(x, 0.25f, 0.02f);
  h.Kill();
  Frames(5);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenValues, ZeroDurationCompletesOnItsFirstUpdateEvenWithTimeStopped) {
  Time::SetTimeScale(0);
  int completes = 0;
  ToX(5, 0).OnComplete([&] { ++completes; });
  EXPECT_EQ(x, 0);
  // With the time scale at zero this frame adds no game time, so completion cannot depend on time
  // advancing.
  Frames(1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenValues, RealTimeTweensAndDelayedCallsIgnoreTheTimeScale) {
  Time::SetTimeScale(0);
  float gameTime = 0, realTime = 0;
  int gameCalls = 0, realCalls = 0;
  Tweens::To([&] { return gameTime; }, [&](float v) { gameTime = v; }, 1, 0.5f);
  Tweens::To([&] { return realTime; }, [&](float v) { realTime = v; }, 1, 0.5f).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++gameCalls; }, false);
  Tweens::DelayedCall(0.5f, [&] { ++realCalls; });  // real time by default
  Seconds(1);
  EXPECT_EQ(gameTime, 0);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realTime, 1);
  EXPECT_EQ(realCalls, 1);
  Time::SetTimeScale(1);
  // Game-time tweens were held back, not dropped: once the scale returns they need their full 0.5
  // s and finish within this 0.6 s.
  Seconds(0.6);
  EXPECT_EQ(gameTime, 1);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenValues, DelayedCallRunsOnceAfterItsDelayAndCanBeKilled) {
  int calls = 0, killedCalls = 0;
  TweenHandle h = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  TweenHandle k = Tweens::DelayedCall(0.5f, [&] { ++killedCalls; });
  // About 0.47 s, shortly before the call is due; the four frames after the kill carry it past 0.5
  // s.
  Frames(28);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h.IsActive());
  k.Kill();
  Frames(4);
  EXPECT_EQ(calls, 1);
  Seconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(killedCalls, 0);
}

TEST_F(TweenValues, CallbacksMayKillAndCreateTweensDuringTheWalk) {
  float bx = 0, cx = 0;
  int aUpdates = 0, bUpdates = 0, aKills = 0;
  // Starts at a value the tween cannot produce, so the later check for zero proves it was
  // assigned.
  float cxWhenCreated = -1;
  // Declared before any callback is made, because the first tween's update refers to all three by
  // reference.
  TweenHandle a, b, c;
  a = ToX(1, 1).OnKill([&] { ++aKills; }).OnUpdate([&] {
    ++aUpdates;
    if (aUpdates == 1) c = Tweens::To([&] { return cx; }, [&](float v) { cx = v; }, 1, 1).SetEase(Ease::Linear);
    if (aUpdates == 3) {
      b.Kill();  // a tween later in the walk
      a.Kill();  // and itself, from its own callback
    }
  });
  b = Tweens::To([&] { return bx; }, [&](float v) { bx = v; }, 1, 1).OnUpdate([&] { ++bUpdates; });
  Frames(1);
  cxWhenCreated = cx;
  Frames(9);
  EXPECT_EQ(aUpdates, 3);
  // The first tween is stepped before the second, so the kill in frame three comes before the
  // second's turn and leaves it at two updates.
  EXPECT_EQ(bUpdates, 2);
  EXPECT_EQ(aKills, 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(cxWhenCreated, 0);  // a tween made during the walk first moves on the next frame
  // Created in frame one, it moves in frames two to ten: nine frames of 1/60 s.
  EXPECT_NEAR(cx, 9.0f / 60, 1e-4f);
  EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
}

// The sanitizer build reports it if the running callback is freed when it replaces itself.
TEST_F(TweenValues, CallbackMayReplaceItselfWhileRunning) {
  TweenHandle h;
  std::vector<std::string> seen;
  std::string name = "first, long enough to live on the heap";
  // The string is captured by copy and so lives inside the callback itself. It is read after the
  // replacement, which requires the running callback to stay alive until it returns.
  h = ToX(1, 1).OnUpdate([&h, &seen, name] {
    h.OnUpdate([&seen] { seen.push_back("second"); });
    seen.push_back(name);
  });
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{name, "second"}));
}

TEST_F(TweenValues, CompletionMayChainTheNextTweenAndKillAllFromACallbackIsSafe) {
  float y = 0;
  int lateUpdates = 0;
  ToX(1, 0.25f).OnComplete([&] { Tweens::To([&] { return y; }, [&](float v) { y = v; }, 2, 0.25f); });
  // Covers both 0.25 s tweens in a row with about 0.1 s to spare for the frame lost between them.
  Seconds(0.6);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);

  for (int i = 0; i < 3; ++i) ToX(5, 1).OnUpdate([&] { ++lateUpdates; });
  // Sits fourth of five in the walk, so the tween after it must not get its turn even in the same
  // frame.
  ToX(5, 1).OnUpdate([] { Tweens::KillAll(); });
  ToX(5, 1).OnUpdate([&] { ++lateUpdates; });
  Frames(3);
  EXPECT_EQ(lateUpdates, 3);  // the first three ran once, then everything stopped
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenValues, StaleAndEmptyHandlesDoNothing) {
  TweenHandle empty;
  empty.SetEase(Ease::InQuad).SetDelay(1).OnComplete([] { FAIL(); });
  empty.Kill(true);
  empty.Pause();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Elapsed(), 0);

  int completes = 0;
  TweenHandle done = ToX(1, 0.1f).OnComplete([&] { ++completes; });
  Seconds(0.5);
  // Setters on a finished tween must neither fire its completion again nor bring it back with more
  // loops.
  done.OnComplete([] { FAIL(); }).SetLoops(3);
  done.Complete();
  done.Play();
  Frames(3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(x, 1);

  TweenHandle orphan;
  {
    Engine other;
    // This tween belongs to the inner engine and goes with it at the end of the scope, while the
    // handle lives on.
    orphan = Tweens::To([] { return 0.0f; }, [](float) {}, 1, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  orphan.Kill(true);  // its engine is gone
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenValues, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
  Counts killed, completed, waiting;
  TweenHandle k = ToX(1, 1).SetEase(Ease::Linear);
  float y = 0, z = 0;
  TweenHandle c = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 1);
  TweenHandle w = Tweens::To([&] { return z; }, [&](float v) { z = v; }, 3, 1).SetDelay(5);
  killed.Watch(k);
  completed.Watch(c);
  waiting.Watch(w);
  Seconds(0.5);
  k.Kill();
  c.Complete();
  w.Kill(true);  // still in its delay: starts, lands and completes
  // A plain kill keeps the value reached so far, whereas completing moves the second value to its
  // end at once.
  EXPECT_NEAR(x, 0.5f, 0.02f);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(killed.order, (std::vector<std::string>{"start", "kill"}));
  EXPECT_EQ(completed.order, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(waiting.order, (std::vector<std::string>{"start", "complete", "kill"}));
  k.Kill();
  c.Complete();
  // One kill for the first tween plus one completion and one kill for the second; repeating the
  // calls must not add to the sum of 3.
  EXPECT_EQ(killed.kill + completed.complete + completed.kill, 3);
}

TEST_F(TweenValues, PauseHoldsTheTweenUntilPlay) {
  TweenHandle h = ToX(1, 1).SetEase(Ease::Linear);
  Seconds(0.25);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  float held = x;
  // As long as the whole duration, so a tween that kept counting time while paused would have
  // finished or would jump on resuming.
  Seconds(1);
  EXPECT_EQ(x, held);
  h.Play();
  Seconds(0.5);
  // 0.25 s before the pause plus 0.5 s after it; the paused second does not count.
  EXPECT_NEAR(x, 0.75f, 0.02f);
  Seconds(0.3);
  EXPECT_EQ(x, 1);
}

TEST_F(TweenValues, ThrowingCallbacksAreLoggedAndKillOnlyTheirTween) {
  LogCapture log;
  struct Case {
    const char* name;
    // Hangs the throwing function on one particular hook of the tween, so the three hooks share
    // the checks below.
    std::function<void(TweenHandle&, std::function<void()>)> attach;
  } cases[] = {
      {"OnStart", [](TweenHandle& h, std::function<void()> f) { h.OnStart(std::move(f)); }},
      {"OnUpdate", [](TweenHandle& h, std::function<void()> f) { h.OnUpdate(std::move(f)); }},
      {"OnComplete", [](TweenHandle& h, std::function<void()> f) { h.OnComplete(std::move(f)); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or a message from the previous hook would satisfy the log checks.
    log.Clear();
    float healthy = 0;
    int kills = 0, completes = 0;
    TweenHandle bad = ToX(1, 0.2f).OnKill([&] { ++kills; });
    c.attach(bad, [] { throw std::runtime_error("boom"); });
    Tweens::To([&] { return healthy; }, [&](float v) { healthy = v; }, 1, 0.2f).OnComplete([&] { ++completes; });
    Seconds(0.5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(log.Contains("[Tween]", LogLevel::Error));
    EXPECT_TRUE(log.Contains("boom"));
    // A tween ended by an exception does not get its OnKill call, unlike one that is killed or
    // completes.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(healthy, 1);
    EXPECT_EQ(completes, 1);
  }

  log.Clear();
  int calls = 0;
  // Here the setter throws rather than a callback, so the step is abandoned before OnUpdate is
  // reached.
  Tweens::To([] { return 0.0f; }, [](float) { throw std::logic_error("bad setter"); }, 1, 1)
      .OnUpdate([&] { ++calls; });
  // Throws an int, which carries no message text; the log falls back to a generic phrase.
  Tweens::DelayedCall(0.1f, [] { throw 42; });
  Seconds(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("bad setter"));
  EXPECT_TRUE(log.Contains("unknown exception"));
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenValues, BadArgumentsAreLoggedAndSurvivable) {
  LogCapture log;
  // An empty std::function would throw when called, so such a tween is refused at creation and its
  // handle is inactive from the start.
  TweenHandle noSetter = Tweens::To([] { return 0.0f; }, std::function<void(float)>{}, 1, 1);
  EXPECT_FALSE(noSetter.IsActive());
  TweenHandle noCall = Tweens::DelayedCall(1, nullptr);
  EXPECT_FALSE(noCall.IsActive());
  ToX(2, -1);                                // negative duration: immediate
  ToX(2, std::nanf("")).SetDelay(-3);        // NaN duration, negative delay
  // One frame is enough for both odd tweens: the unusable durations act as zero and the negative
  // delay as none.
  Frames(1);
  EXPECT_EQ(x, 2);
  EXPECT_TRUE(log.Contains("[Tween]"));
}

// Uses TEST rather than the fixture, since the fixture would construct an engine.
TEST(TweenWithoutEngine, FacadeLogsAndAnswersEmptyHandles) {
  // Stops the test here if an engine is still current, as the remaining checks would then mean
  // nothing.
  ASSERT_EQ(Engine::Current(), nullptr);
  LogCapture log;
  float x = 0;
  TweenHandle h = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1);
  Sequence s = Tweens::NewSequence();
  // Appending an empty handle to an empty sequence has to stay harmless and still allow chaining.
  s.Append(h).AppendInterval(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).IsActive());
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  Tweens::KillAll();
  EXPECT_TRUE(log.Contains("[Tween] no engine", LogLevel::Error));
}

}  // namespace
