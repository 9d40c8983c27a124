/*
 * Feeds a frame statistics collector hand-made frame times and checks the text of its reports,
 * then runs the whole runtime headless to see that the report appears only when the option is on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

TEST(FrameStats, ReportsEachFullWindowThenTheRestAtTheEnd) {
  FrameStats stats;
  FrameSplit split{0.004, 0.003, 0.002, 0.001};
  // 100 frames of 1..100 ms, shuffled by a stride, spread over exactly 5 s.
  std::optional<std::string> line;
  for (int i = 1; i <= 100; ++i) {
    // 37 shares no factor with 100, so each duration from 1 to 100 ms occurs exactly once.
    const int ms = (i * 37 + 12) % 100 + 1;  // the first frame takes 50 ms: the window starts at 0
    auto out = stats.Add(ms / 1000.0, split, 0.05 * i);
    if (i < 100) EXPECT_FALSE(out) << "frame " << i;
    else line = out;
  }
  ASSERT_TRUE(line);
  EXPECT_NE(line->find("[Stats] 20.0 fps over 100 frames"), std::string::npos) << *line;
  EXPECT_NE(line->find("p50 50.00 ms, p99 99.00 ms, max 100.00 ms"), std::string::npos) << *line;
  EXPECT_NE(line->find("update 4.00 ms, physics 3.00 ms, render 2.00 ms, present 1.00 ms"), std::string::npos) << *line;

  EXPECT_FALSE(stats.Flush(5.0)) << "nothing since the report";
  EXPECT_FALSE(stats.Add(0.010, split, 5.5));
  EXPECT_FALSE(stats.Add(0.030, split, 6.0));
  line = stats.Flush(6.0);
  ASSERT_TRUE(line);
  // Two frames over the second from 5.0 to 6.0 give 2.0 fps, and the median of two is the lower
  // one.
  EXPECT_NE(line->find("2.0 fps over 2 frames; frame p50 10.00 ms, p99 30.00 ms, max 30.00 ms"), std::string::npos)
      << *line;
}

TEST(FrameStats, HeadlessRunLogsOnlyWhenAsked) {
  for (bool on : {false, true}) {
    LogCapture log;
    {
      // The inner block destroys the runtime before the log is read, so output from its shutdown
      // is counted too.
      Runtime rt;
      RuntimeOptions o;
      o.headless = true;
      o.width = 90;
      o.height = 160;
      o.frames = 12;
      o.audio = false;
      o.stats = on;
      std::string error;
      ASSERT_TRUE(rt.Init(o, &error)) << error;
      EXPECT_EQ(rt.Run(), 0);
    }
    EXPECT_EQ(log.Count("[Stats]"), on ? 1u : 0u);
    if (on) {
      EXPECT_TRUE(log.Contains("over 12 frames; frame p50 "));
    }
  }
}

}  // namespace
