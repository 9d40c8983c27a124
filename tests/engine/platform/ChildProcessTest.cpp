// Another program run without a shell: its output and status, a refusal for what cannot run, and a
// kill that ends it (also by dropping it while it runs).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/ChildProcess.h"

namespace {

bool WaitEnd(const engine::ChildProcess& c, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (c.Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !c.Running();
}

TEST(ChildProcess, GathersOutputAndStatusWithArgumentsTakenAsTheyAre) {
  engine::ChildProcess c;
  std::string error;
  // A shell would expand these; passed as they are, they come back unchanged.
  ASSERT_TRUE(c.Start("/bin/echo", {"$(id)", "a;b", "*"}, &error)) << error;
  ASSERT_TRUE(WaitEnd(c));
  int code = -2;
  std::string out, err;
  ASSERT_TRUE(c.Finished(&code, &out, &err));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "$(id) a;b *\n");
  EXPECT_EQ(err, "");

  // Run again on the same object: a failing status and standard error.
  ASSERT_TRUE(c.Start("/bin/ls", {"/no/such/folder/here"}, &error)) << error;
  ASSERT_TRUE(WaitEnd(c));
  ASSERT_TRUE(c.Finished(&code, &out, &err));
  EXPECT_NE(code, 0);
  EXPECT_EQ(out, "");
  EXPECT_FALSE(err.empty());
}

TEST(ChildProcess, RefusesWhatCannotRunAndKillsWhatRuns) {
  engine::ChildProcess c;
  std::string error;
  EXPECT_FALSE(c.Start("/no/such/program", {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(c.Start("sleep", {"1"}, &error)) << "a bare name is not looked up on the path";

  ASSERT_TRUE(c.Start("/bin/sleep", {"30"}, &error)) << error;
  EXPECT_TRUE(c.Running());
  EXPECT_FALSE(c.Start("/bin/sleep", {"1"}, &error)) << "one at a time";
  EXPECT_FALSE(c.Finished(nullptr, nullptr, nullptr));
  c.Kill();
  ASSERT_TRUE(WaitEnd(c, 5));
  int code = 0;
  ASSERT_TRUE(c.Finished(&code, nullptr, nullptr));
  EXPECT_EQ(code, -1);

  // Dropped while running: the destructor kills it and returns at once.
  const auto t0 = std::chrono::steady_clock::now();
  {
    engine::ChildProcess d;
    ASSERT_TRUE(d.Start("/bin/sleep", {"30"}, &error)) << error;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
}

}  // namespace
