/*
 * Drives coroutines owned by components and checks when they resume, nest and stop. A routine
 * writes to its Host's log, so the log's size and last entry show how far it got. Starting one
 * runs it to its first wait, and later engine steps resume it. The last test stands apart and
 * checks the seeded random generator.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

struct Host : Component {
  std::vector<std::string> log;
};

Routine Waits(Host* h, float seconds, bool realtime) {
  h->log.push_back("start");
  if (realtime)
    co_await WaitRealtime{seconds};
  else
    co_await WaitForSeconds{seconds};
  h->log.push_back("done");
}

Routine Child(Host* h) {
  h->log.push_back("child");
  co_await NextFrame{};
  h->log.push_back("child-end");
}

Routine Parent(Host* h) {
  co_await Child(h);
  h->log.push_back("parent-end");
}

class Routines : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.1);
  }
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and Create needs a live
  // Engine.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesAfterTheDelay) {
  host->StartCoroutine(Waits(host, 0.25f, false));
  EXPECT_EQ(host->log, (std::vector<std::string>{"start"}));
  // Two steps make 0.2 s, short of 0.25 s; the third reaches 0.3 s and resumes the routine.
  Frames(2);
  EXPECT_EQ(host->log.size(), 1u);
  Frames(1);
  EXPECT_EQ(host->log.back(), "done");
}

TEST_F(Routines, GameTimeWaitHoldsWhileTimeScaleIsZeroRealTimeDoesNot) {
  Time::SetTimeScale(0);
  host->StartCoroutine(Waits(host, 0.25f, false));
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartCoroutine(Waits(other, 0.25f, true));
  // That is 0.5 s of real time but no game time, so only the realtime wait ends.
  Frames(5);
  EXPECT_EQ(host->log.size(), 1u);
  EXPECT_EQ(other->log.back(), "done");
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(host->log.back(), "done");
}

TEST_F(Routines, NestedRoutineResumesItsCaller) {
  host->StartCoroutine(Parent(host));
  Frames(1);
  // One frame is enough: the child ran to its wait at the start, and when it ends the parent goes
  // on in the same frame.
  EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child-end", "parent-end"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(Routines, StopsWhenOwnerDestroyedOrDeactivated) {
  host->StartCoroutine(Waits(host, 0.15f, false));
  host->gameObject()->SetActive(false);
  // 0.3 s is well past the 0.15 s wait, so a routine still alive would have logged "done".
  Frames(3);
  EXPECT_EQ(host->log.size(), 1u);
  EXPECT_EQ(engine.routines().Count(), 0u);

  auto* h2 = GameObject::Create("h2")->AddComponent<Host>();
  auto handle = h2->StartCoroutine(Waits(h2, 0.15f, false));
  EXPECT_TRUE(handle.IsRunning());
  Destroy(h2->gameObject());
  Frames(3);  // must not resume into a deleted component
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopCoroutineByHandle) {
  auto h = host->StartCoroutine(Waits(host, 0.15f, false));
  host->StopCoroutine(h);
  Frames(3);
  EXPECT_EQ(host->log.size(), 1u);
}

TEST(RandomService, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  float f = a.Range(1.0f, 1.5f);
  EXPECT_GE(f, 1.0f);
  EXPECT_LE(f, 1.5f);
  // Equal bounds are allowed and give that value.
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
