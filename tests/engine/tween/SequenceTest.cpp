/*
 * Plays tween sequences on the fixture's engine and checks both the order of callbacks and the
 * resulting transforms. Callbacks made by Note write names into a shared log, while Seconds,
 * Frames or a direct Step move time forward. Several tests share the timeline from Build; the
 * others assemble small ones to cover killing, lost targets, nesting and refused parts. Times in
 * the checks add up across calls, so inserting a step shifts the ones after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class Sequences : public tweentest::TweenFixture {
 protected:
  std::vector<std::string> log;
  // The closure copies the name but reaches the log through this, so it may only run while the
  // fixture is alive.
  std::function<void()> Note(std::string s) {
    return [this, s] { log.push_back(s); };
  }
  // At `seconds` into the sequence: A moves right (0.5 s); a callback; a 0.25 s pause; B moves up (0.5 s)
  // while C scales (0.25 s); I starts at 0.1 s.
  Sequence Build() {
    tr.SetPosition({0, 0, 0});
    GameObject* other = GameObject::Create("other");
    scaled = &other->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(tr, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A")))
        .AppendCallback(Note("cb"))
        .AppendInterval(0.25f)
        .Append(Tweens::Move(tr, {1, 1, 0}, 0.5f).OnStart(Note("B start")).OnComplete(Note("B")))
        .Join(Tweens::Scale(*scaled, 2.0f, 0.25f).OnComplete(Note("C")))
        .Insert(0.1f, Tweens::DelayedCall(0, Note("I")));
    s.OnComplete(Note("seq")).OnKill(Note("seq kill"));
    return s;
  }
  // Null until Build has run; it points at the second object's transform, which C scales.
  Transform* scaled = nullptr;
};

TEST_F(Sequences, PlaysItsPartsInTimelineOrder) {
  Sequence s = Build();
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // Halfway through A, whose linear ease puts x at 0.5.
  Seconds(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"I"}));
  EXPECT_NEAR(tr.position().x, 0.5f, 0.02f);
  Seconds(0.4);  // 0.65: A done, the pause
  EXPECT_EQ(log, (std::vector<std::string>{"I", "A", "cb"}));
  EXPECT_EQ(tr.position(), Vec3(1, 0, 0));
  Seconds(0.2);  // 0.85: B has read its start where A left the object
  EXPECT_EQ(log.back(), "B start");
  EXPECT_GT(tr.position().y, 0);
  EXPECT_EQ(tr.position().x, 1);
  Seconds(0.5);
  // C comes before B although it was added later, because it ends at 1.0 s and B at 1.25 s. The
  // sequence completes before it is killed.
  EXPECT_EQ(log, (std::vector<std::string>{"I", "A", "cb", "B start", "C", "B", "seq", "seq kill"}));
  EXPECT_EQ(tr.position(), Vec3(1, 1, 0));
  EXPECT_EQ(scaled->localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(Sequences, OneLongFrameStillRunsEveryPartInOrder) {
  Sequence s = Build();
  s.SetUpdate(true);
  // A single step passes the whole 1.25 s, so callbacks must follow timeline time and B must still
  // start from A's end.
  engine.Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"I", "A", "cb", "B start", "C", "B", "seq", "seq kill"}));
  EXPECT_EQ(tr.position(), Vec3(1, 1, 0));
  EXPECT_EQ(scaled->localScale(), Vec3(2, 2, 2));
}

TEST_F(Sequences, DelayAndRestartLoopsReplayTheTimeline) {
  Sequence s = Build();
  // The delay counts once: the first run spans 0.5 to 1.75 s and the second 1.75 to 3.0 s. The
  // checks below fall at 0.4, 2.0 and 3.2 s.
  s.SetDelay(0.5f).SetLoops(2);
  Seconds(0.4);
  EXPECT_TRUE(log.empty());
  Seconds(1.6);  // 0.25 s into the second run: A moves from its first start again
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cb")), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("B")), 1);
  EXPECT_NEAR(tr.position().x, 0.5f, 0.05f);
  EXPECT_EQ(tr.position().y, 0);
  EXPECT_EQ(scaled->localScale(), Vec3(1, 1, 1));  // C waits for 0.75 s but shows its start again
  Seconds(1.2);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cb")), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("B start")), 1);  // OnStart runs once
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("seq")), 1);
  EXPECT_EQ(tr.position(), Vec3(1, 1, 0));
}

TEST_F(Sequences, KillingTheSequenceStopsItsParts) {
  tr.SetPosition({0, 0, 0});
  TweenHandle move = Tweens::Move(tr, {1, 0, 0}, 1).OnKill(Note("move kill"));
  Sequence s = Tweens::NewSequence();
  s.Append(move).AppendCallback(Note("cb"));
  s.OnKill(Note("seq kill"));
  EXPECT_EQ(engine.tweens().ActiveCount(), 1u);  // the move plays as part of the sequence only
  Seconds(0.5);
  Vec3 held = tr.position();
  s.Kill();
  Seconds(1);
  EXPECT_EQ(tr.position(), held);
  // Only the sequence's own OnKill is heard; the one set on the move stays silent when it goes
  // down with its sequence.
  EXPECT_EQ(log, (std::vector<std::string>{"seq kill"}));
  EXPECT_FALSE(move.IsActive());

  Sequence done = Tweens::NewSequence();
  done.Append(Tweens::Move(tr, {5, 0, 0}, 1)).AppendCallback(Note("cb2"));
  Frames(2);
  // Complete jumps to the end from about two frames in, and callbacks not yet reached still run on
  // the way.
  done.Complete();
  EXPECT_EQ(tr.position(), Vec3(5, 0, 0));
  EXPECT_EQ(log.back(), "cb2");
}

TEST_F(Sequences, PartKilledOrLosingItsTargetIsSkipped) {
  GameObject* doomed = GameObject::Create("doomed");
  TweenHandle skipped = Tweens::Move(tr, {9, 9, 0}, 0.2f).OnComplete(Note("skipped"));
  Sequence s = Tweens::NewSequence();
  s.SetTarget(nullptr);  // otherwise it would take the doomed object as its own target and die with it
  s.Append(Tweens::Scale(doomed->transform(), 2.0f, 0.2f).OnComplete(Note("doomed")))
      .Append(skipped)
      .AppendCallback(Note("cb"));
  s.OnComplete(Note("seq"));
  Frames(2);
  Destroy(doomed);
  skipped.Kill();
  // The planned length is 0.4 s, so this wait reaches the end whether or not the lost parts keep
  // their time. Neither of them may report completion.
  Seconds(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "seq"}));
}

TEST_F(Sequences, NestedSequencePlaysInsideItsParent) {
  Sequence inner = Tweens::NewSequence();
  // Both first callbacks sit at time 0, so their order comes from the appends alone. The inner 0.2
  // s becomes the outer's length, which puts "inner 2" and "outer 2" at the same instant.
  inner.AppendCallback(Note("inner 1")).AppendInterval(0.2f).AppendCallback(Note("inner 2"));
  Sequence outer = Tweens::NewSequence();
  outer.AppendCallback(Note("outer 1")).Append(inner).AppendCallback(Note("outer 2"));
  Seconds(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1"}));
  Seconds(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(Sequences, RefusesPartsItCannotPlay) {
  LogCapture capture;
  TweenHandle started = Tweens::Move(tr, {1, 0, 0}, 1);
  // One frame is enough to make the first move count as started, which is why Append refuses it
  // below.
  Frames(1);
  TweenHandle forever = Tweens::Move(tr, {2, 0, 0}, 0.2f).SetLoops(-1);
  Sequence s = Tweens::NewSequence();
  // The first Append(forever) is accepted with its loops cut to a single run; the second is
  // refused because the tween now has an owner. The empty handle adds no time.
  s.Append(started).Append(s).Append(TweenHandle{}).Append(forever).Append(forever);
  EXPECT_TRUE(capture.Contains("already started"));
  EXPECT_TRUE(capture.Contains("cannot contain itself"));
  EXPECT_TRUE(capture.Contains("loop forever"));
  EXPECT_TRUE(capture.Contains("already belongs"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.2f);  // only the looping one, run once
  // The refused move still plays by itself and would keep writing the same position as the
  // sequence.
  started.Kill();
  Seconds(0.5);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tr.position(), Vec3(2, 0, 0));
}

}  // namespace
