/*
 * Drives the Excutor task queue by scheduling work from the main thread and from workers, then
 * stepping an engine by hand and checking what ran in which frame. Schedule runs nothing on the
 * spot: a task waits for the drain inside a later frame, so effects are checked after a step. The
 * Runner fixture makes the runner object up front, while the last two tests use a bare engine and
 * reset the singleton registry themselves, because they look at how the runner comes to exist.
 * Tasks capture test locals by reference, so those locals must outlive the frames that run them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/core/Callback.h"
#include "game/core/Excutor.h"

using game::Excutor;

namespace game_test {

namespace {

class Runner : public CoreFixture {
 protected:
  Runner() { Excutor::EnsureCreated(); }
  // Frames until `done` holds (at most `limit`); answers the number of frames stepped.
  template <class Pred>
  int FramesUntil(Pred done, int limit, double dt = 0.1) {
    // The predicate is asked after the step, so the smallest answer is 1 even when it held
    // beforehand, and running out of frames gives -1.
    for (int i = 1; i <= limit; ++i) {
      engine.Step(dt);
      if (done()) return i;
    }
    return -1;
  }
};

engine::Routine CountFrames(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Counts before it suspends, so 5 frames give 5 counts and one more resume just ends the loop;
    // the counter must outlive the routine.
    ++*counter;
    co_await engine::NextFrame{};
  }
}

}  // namespace

TEST_F(Runner, TasksRunInOrderAndTasksScheduledWhileDrainingRunInTheSameFrame) {
  std::vector<int> ran;
  Excutor::Schedule([&] {
    ran.push_back(1);
    Excutor::Schedule([&] {
      ran.push_back(3);
      Excutor::Schedule([&] { ran.push_back(4); });
    });
  });
  // Queued before the frame starts, so it stands ahead of 3, which is added while task 1 runs; 4
  // follows when 3 runs.
  Excutor::Schedule([&] { ran.push_back(2); });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Excutor::Instance()->PendingTasks(), 0u);
}

TEST_F(Runner, ValueTasksReceiveTheirValue) {
  std::string got;
  int number = 0;
  Excutor::Schedule([&](const std::string& s) { got = s; }, std::string("hello"));
  Excutor::Schedule([&](int v) { number = v; }, 41, 0.2f, false);
  Frames(1);
  EXPECT_EQ(got, "hello");
  EXPECT_EQ(number, 0);
  Frames(5);
  EXPECT_EQ(number, 41);
}

// Frames of 0.1 s: a 0.5 s delay is counted over the five frames after the one that starts it, and the
// task runs in the drain of the frame after that.
TEST_F(Runner, DelayedTasksCountGameOrRealTime) {
  struct Case {
    const char* name;
    float timeScale;
    bool ignoreTimeScale;
    int expectedFrame;  // -1: never within the limit
  };
  // At half speed a frame brings 0.05 s of game time, so 0.5 s takes ten frames, plus the starting
  // frame and the last drain: 12. At full speed it is 5 + 2 = 7.
  const Case cases[] = {
      {"game time", 1.0f, false, 7},
      {"game time at half speed", 0.5f, false, 12},
      {"game time paused", 0.0f, false, -1},
      {"real time while paused", 0.0f, true, 7},
      {"real time at half speed", 0.5f, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    bool ran = false;
    Excutor::Schedule([&] { ran = true; }, 0.5f, c.ignoreTimeScale);
    EXPECT_EQ(FramesUntil([&] { return ran; }, 40), c.expectedFrame);
    engine::Time::SetTimeScale(1);
    // The starting frame was already spent during the pause, which leaves five counted frames and
    // the drain: 6, not 7. Running the task here also keeps it from writing to ran after this pass
    // has ended.
    if (!ran) {
      // Held while paused; runs once time flows again.
      EXPECT_EQ(FramesUntil([&] { return ran; }, 40), 6);
    }
  }
}

TEST_F(Runner, RoutinesStartAtTheNextDrainAndSurviveSceneLoads) {
  engine.scenes().Register(0, "A", [] {});
  engine.scenes().Register(1, "B", [] {});
  int counter = 0;
  Excutor::Schedule(CountFrames(&counter, 5));
  EXPECT_EQ(counter, 0);
  Frames(1);
  EXPECT_GE(counter, 1);
  engine.scenes().LoadScene(1);
  // More frames than the remaining counts need; exactly 5 shows the routine neither stopped nor
  // restarted at the scene load.
  Frames(8);
  EXPECT_EQ(counter, 5);
  EXPECT_NE(Excutor::Instance(), nullptr);
}

TEST_F(Runner, AThrowingTaskIsLoggedAndTheRestStillRun) {
  engine::LogCapture capture;
  bool after = false;
  Excutor::Schedule([] { throw std::runtime_error("bad task"); });
  Excutor::Schedule([&] { after = true; });
  Frames(1);
  EXPECT_TRUE(after);
  EXPECT_TRUE(capture.Contains("[Excutor] a task threw: bad task", engine::LogLevel::Error));
}

TEST_F(Runner, WorkerThreadsHandTasksToTheMainThreadInTheirOrder) {
  constexpr int kThreads = 4;
  constexpr int kTasks = 500;
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
  int offMain = 0;
  std::atomic<int> started{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // A start gate: the workers spin until the four have arrived, so their Schedule calls
      // overlap.
      ++started;
      while (started < kThreads) std::this_thread::yield();
      for (int i = 0; i < kTasks; ++i) {
        Excutor::Schedule([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          seen[t].push_back(i);
        });
        if (i % 100 == 0) Excutor::Schedule([] {}, 0.05f, true);  // the routine queue too
      }
    });
  // Frames run while the workers are still scheduling.
  auto total = [&] {
    size_t n = 0;
    for (auto& s : seen) n += s.size();
    return n;
  };
  // The step limit turns a lost task into a failed check, where waiting for the full 2000 would
  // hang.
  for (int i = 0; i < 20000 && total() < size_t(kThreads * kTasks); ++i) {
    engine.Step(0.016);
    if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Joined before the ASSERT checks, which return on failure; destroying a joinable std::thread
  // terminates the process.
  for (auto& w : workers) w.join();
  Frames(3);
  EXPECT_EQ(offMain, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), size_t(kTasks)) << "thread " << t;
    // Order is expected within one worker, not between workers, so each list must read 0, 1, 2 up
    // to 499.
    for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(Runner, CallScheduleRunsCallbackThenFinishInRealTime) {
  std::vector<std::string> order;
  engine::Time::SetTimeScale(0);
  game::Callback::CallSchedule([&] { order.push_back("callback"); }, 0.2f, [&] { order.push_back("finish"); });
  game::Callback::CallSchedule(std::function<void(int)>([&](int v) { order.push_back(std::to_string(v)); }), 5, 0.2f);
  game::Callback::CallSchedule(std::function<void()>(), 0.0f, [&] { order.push_back("orphan finish"); });
  Frames(10);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "finish", "5"}));

  int calls = 0;
  game::Callback::Call([&] { ++calls; });
  game::Callback::Call(std::function<void()>());
  // Call runs at once: 1 from the first, nothing from the empty function and 10 here make 11. An
  // exception reaches the caller, unlike one from a scheduled task, which is logged.
  game::Callback::Call([&](int v) { calls += v; }, 10);
  EXPECT_EQ(calls, 11);
  EXPECT_THROW(game::Callback::Call([] { throw std::runtime_error("x"); }), std::runtime_error);
}

// No runner yet: a worker's schedule is dropped (and logged) rather than building scene objects off the
// main thread; the main thread makes the runner on demand.
TEST(ExcutorBeforeBoot, WorkerScheduleIsDroppedMainThreadScheduleCreatesTheRunner) {
  // Drops instances left by earlier tests, so that the runner is really absent.
  game::SingletonRegistry::ResetAll();
  engine::Engine engine;
  bool ran = false;
  {
    engine::LogCapture capture;
    std::thread worker([&] { Excutor::Schedule([&] { ran = true; }); });
    worker.join();
    EXPECT_TRUE(capture.Contains("[Excutor] Schedule from a worker thread before the runner exists",
                                 engine::LogLevel::Error));
  }
  EXPECT_EQ(engine.ObjectCount(), 0u);
  for (int i = 0; i < 3; ++i) engine.Step(0.1);
  EXPECT_FALSE(ran);

  {
    engine::LogCapture capture;
    Excutor::Schedule([&] { ran = true; });  // boot skipped: made on demand, with the warning
    EXPECT_TRUE(capture.Contains("[Singleton] Class Excutor not found! Create empty instance"));
  }
  EXPECT_NE(Excutor::Instance(), nullptr);
  engine.Step(0.1);
  EXPECT_TRUE(ran);
  game::SingletonRegistry::ResetAll();
}

TEST(ExcutorBoot, EnsureCreatedMakesOneRunnerQuietly) {
  game::SingletonRegistry::ResetAll();
  engine::Engine engine;
  engine::LogCapture capture;
  Excutor* a = Excutor::EnsureCreated();
  Excutor* b = Excutor::EnsureCreated();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->gameObject()->sceneIndex(), -1);
  EXPECT_EQ(engine.FindObjectsOfType<Excutor>(true).size(), 1u);
  EXPECT_TRUE(capture.Lines().empty());
  game::SingletonRegistry::ResetAll();
}

}  // namespace game_test
