/*
 * Checks the Device clock, device id and network flag, and the choice of the default data folder,
 * against real files and environment variables. Device holds its state in static settings, so
 * DeviceTest puts the clock, flag and folder back after each test, while EnvVar restores a
 * variable when its scope ends. Most time checks pin the clock or use fixed dates, so their
 * results do not depend on when they run. The id tests use temporary folders and compare what the
 * calls return with what is on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 86,400 seconds times 10,000,000 ticks of 100 ns.
constexpr int64_t kTicksPerDay = 864000000000;
// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr int64_t kTicksAt1970 = 116444736000000000;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
    // The C library keeps its own zone data, so a new TZ is applied explicitly; localtime_r, for
    // one, need not read it again.
    tzset();
  }
  // When old_ is empty the variable was not set before, so it is removed and not left behind as an
  // empty string.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
    tzset();
  }

 private:
  // Only the pointer is kept, so the name must outlive this object. The tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Device::SetClockOverride(std::nullopt);
    Device::SetNetworkReachable(true);
    Device::SetDataDir("");
  }
};

TEST_F(DeviceTest, ClockOverrideFixesEveryClock) {
  Device::SetClockOverride(1704196800);  // 2024-01-02 12:00:00 UTC
  EXPECT_EQ(Device::UnixTimeSeconds(), 1704196800);
  EXPECT_EQ(Device::UnixTimeMs(), 1704196800000.0);
  {
    EnvVar tz("TZ", "UTC0");
    LocalDateTime now = Device::Now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 2);
    EXPECT_EQ(now.hour, 12);
    EXPECT_EQ(now.minute, 0);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(now.weekday, 2);  // a Tuesday
  }

  Device::SetClockOverride(std::nullopt);
  int64_t real = int64_t(std::time(nullptr));
  // Two seconds of slack allow for the clock moving on between the reads.
  EXPECT_NEAR(double(Device::UnixTimeSeconds()), double(real), 2.0);
  EXPECT_NEAR(Device::UnixTimeMs() / 1000.0, double(real), 2.0);
}

TEST_F(DeviceTest, FileTimeOfDates) {
  struct Case {
    LocalDateTime date;
    int64_t ticks;
  };
  // For 2024-01-02, 1704153600 s since 1970 plus 11644473600 s between the epochs, times
  // 10,000,000, gives 133486272000000000. The rows around 29 February 2024 must differ by exactly
  // one day, and the last row needs the leap day that 2000 has as a year divisible by 400.
  const Case cases[] = {
      {{1601, 1, 1, 0, 0, 0, 1}, 0},
      {{1970, 1, 1, 0, 0, 0, 4}, kTicksAt1970},
      {{2024, 1, 2, 0, 0, 0, 2}, 133486272000000000},
      {{2024, 1, 2, 23, 59, 59, 2}, 133486272000000000},  // the time of day does not count
      {{2024, 2, 29, 8, 0, 0, 4}, (1709164800 + 11644473600) * 10000000},
      {{2024, 3, 1, 0, 0, 0, 5}, (1709164800 + 11644473600) * 10000000 + kTicksPerDay},
      {{2000, 3, 1, 0, 0, 0, 3}, (951868800 + 11644473600) * 10000000},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.date.ToWindowsFileTimeLocalMidnight(), c.ticks)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST_F(DeviceTest, NowUsesTheLocalDateOfTheInstant) {
  struct Case {
    const char* tz;
    int64_t unix;
    int day, hour;
    int64_t ticks;
  };
  const int64_t jan2 = 133486272000000000;
  // In a POSIX TZ string a positive offset means west of UTC, so "XYZ-14" is 14 hours ahead and
  // "XYZ+10" is 10 behind. Noon plus 14 hours is 02:00 the next day, and 05:00 less 10 hours is
  // 19:00 the day before, hence one day fewer ticks.
  const Case cases[] = {
      {"UTC0", 1704196800, 2, 12, jan2},              // 2024-01-02 12:00 UTC
      {"XYZ-14", 1704110400, 2, 2, jan2},             // 2024-01-01 12:00 UTC is already Jan 2 at UTC+14
      {"XYZ+10", 1704171600, 1, 19, jan2 - kTicksPerDay},  // 2024-01-02 05:00 UTC is still Jan 1 at UTC-10
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tz);
    EnvVar tz("TZ", c.tz);
    Device::SetClockOverride(c.unix);
    LocalDateTime now = Device::Now();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.day, c.day);
    EXPECT_EQ(now.hour, c.hour);
    EXPECT_EQ(now.ToWindowsFileTimeLocalMidnight(), c.ticks);
  }
}

TEST_F(DeviceTest, DeviceIdIsKeptInTheDataDir) {
  testutil::TempDir a, b;
  LogCapture logs;
  Device::SetDataDir(a.path());
  std::string id = Device::DeviceId();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Device::DeviceId(), id);

  std::ifstream in(a / "device-id");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, id);

  Device::SetDataDir(b.path());
  std::string other = Device::DeviceId();
  EXPECT_NE(other, id);
  // Back to the first folder: read from its file, not made anew.
  Device::SetDataDir(a.path());
  EXPECT_EQ(Device::DeviceId(), id);

  // The capture began before the first id was made, so this covers creating, saving and rereading:
  // neither id may appear in a log line.
  for (auto& line : logs.Lines()) {
    EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(other), std::string::npos) << line.text;
  }
}

TEST_F(DeviceTest, BrokenIdFileIsReplaced) {
  testutil::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on file before Device
  // reads it.
  std::ofstream(dir / "device-id") << "not-an-id";
  Device::SetDataDir(dir.path());
  LogCapture logs;
  std::string id = Device::DeviceId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(logs.Contains("[Device]", LogLevel::Warning));
  std::ifstream in(dir / "device-id");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, id);
}

TEST_F(DeviceTest, UnwritableDataDirStillGivesAStableIdForTheRun) {
  testutil::TempDir dir;
  std::ofstream(dir / "file") << "x";
  // The parent is a regular file, so creating the folder fails even for root, which missing write
  // permission would not ensure.
  Device::SetDataDir(dir / "file/sub");  // cannot be created
  LogCapture logs;
  std::string id = Device::DeviceId();
  EXPECT_EQ(id.size(), 32u);
  // With nowhere to save it, the second call can match only if the id is held in memory.
  EXPECT_EQ(Device::DeviceId(), id);
  EXPECT_TRUE(logs.Contains("[Device]", LogLevel::Warning));
}

TEST_F(DeviceTest, NetworkReachabilityIsASettableFlag) {
  EXPECT_TRUE(Device::IsNetworkReachable());
  Device::SetNetworkReachable(false);
  EXPECT_FALSE(Device::IsNetworkReachable());
}

TEST(DefaultDataDir, FollowsTheBaseDirectoryRules) {
  testutil::TempDir dir;
  std::ofstream(dir / "file") << "x";
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    std::string expected;  // empty: the temp fallback
  };
  // A relative XDG_DATA_HOME is treated as unset, so HOME decides. In the last row HOME is a
  // regular file, so no folder can be made below it and the fallback is taken.
  const Case cases[] = {
      {"xdg", dir / "xdg", dir / "home", dir / "xdg/pintower"},
      {"relative xdg ignored", std::string("rel/xdg"), dir / "home", dir / "home/.local/share/pintower"},
      {"no xdg", std::nullopt, dir / "home", dir / "home/.local/share/pintower"},
      {"unusable", std::nullopt, dir / "file", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvVar xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    EnvVar home("HOME", c.home ? c.home->c_str() : nullptr);
    LogCapture logs;
    std::string got = DefaultDataDir();
    if (c.expected.empty()) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix
      // check.
      EXPECT_EQ(got.rfind(fs::temp_directory_path().string(), 0), 0u) << got;
      EXPECT_TRUE(logs.Contains("[Paths]", LogLevel::Error));
    } else {
      EXPECT_EQ(got, c.expected);
      EXPECT_TRUE(logs.Lines().empty());
    }
    // None of the expected folders exists beforehand, so the call must create the folder it
    // returns and not just name it.
    EXPECT_TRUE(fs::is_directory(got));
  }
}

}  // namespace
