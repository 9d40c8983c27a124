// The once-a-day cash-out line: its wait, its end, what it makes of the stored keys, and the world time
// it is measured on (the stand-in), on a fixed device clock.
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/ui/DayChecker.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using game::DayChecker;

constexpr int64_t kT0 = 1798891200;  // 2027-01-02T12:00:00Z

class DayLine : public OnlineTest {
 protected:
  // A line on the device clock alone (no world-time address): deterministic to the second.
  DayChecker* Offline(int64_t at = kT0) {
    engine::Device::SetClockOverride(at);
    engine::Settings::Set("online.worldTime.url", "");
    auto* d = Services()->AddComponent<DayChecker>();
    h.Frames(2);
    return d;
  }
  void At(int64_t t) {
    engine::Device::SetClockOverride(t);
    h.Frames(1);
  }
};

TEST_F(DayLine, SetTimeWaitsOneDayAndTheEndBringsTheFirstLineBack) {
  engine::LogCapture log;
  DayChecker* d = Offline();
  EXPECT_TRUE(log.Contains(DayChecker::kSyncFailed)) << "no world time: said, and the device clock is used";
  EXPECT_EQ(d->remainingText, DayChecker::kFirstStartLine);
  d->SetTime();
  EXPECT_EQ(prefs().GetString(DayChecker::kTargetKey), "2027-01-03T12:00:00Z");
  EXPECT_EQ(prefs().GetInt(DayChecker::kStartKey), 1);
  At(kT0 + 1);
  EXPECT_EQ(d->remainingText, "Next day in: 23:59:59");
  At(kT0 + 86400 - 3661);
  EXPECT_EQ(d->remainingText, "Next day in: 01:01:01");
  At(kT0 + 86400);
  EXPECT_EQ(d->remainingText, DayChecker::kFirstStartLine);
  EXPECT_FALSE(d->StartNow);
  EXPECT_EQ(prefs().GetInt(DayChecker::kStartKey, -1), 0);
  // Ended once: later frames neither log the end again nor write the key.
  prefs().SetInt(DayChecker::kStartKey, 7);
  h.Frames(30);
  EXPECT_EQ(log.Count(DayChecker::kDayOver), 1u);
  EXPECT_EQ(prefs().GetInt(DayChecker::kStartKey), 7);
}

// What the line makes of the keys it finds when it starts.
TEST_F(DayLine, TheStoredWaitIsReadCutToOneDayOrDroppedWhenUnreadable) {
  struct Case {
    const char* what;
    std::optional<std::string> target;
    int running;
    std::string line;        // after the first frames
    std::string storedAfter;  // "TargetDate" then ("" = as stored)
    int runningAfter;
  } cases[] = {
      {"two hours left", DayChecker::FormatIso(kT0 + 7200), 1, "Next day in: 02:00:00", "", 1},
      {"three days ahead: cut to one", DayChecker::FormatIso(kT0 + 3 * 86400), 1, "Next day in: 24:00:00",
       "2027-01-03T12:00:00Z", 1},
      {"unreadable: no wait", std::string("next tuesday"), 1, DayChecker::kFirstStartLine, "", 0},
      {"a local time without its zone: no wait", std::string("2027-01-02 14:00:00"), 1,
       DayChecker::kFirstStartLine, "", 0},
      {"ended before", DayChecker::FormatIso(kT0 + 7200), 0, DayChecker::kFirstStartLine, "", 0},
      {"first start", std::nullopt, 0, DayChecker::kFirstStartLine, "", 0},
  };
  for (const Case& c : cases) {
    prefs().DeleteKey(DayChecker::kTargetKey);
    if (c.target) prefs().SetString(DayChecker::kTargetKey, *c.target);
    prefs().SetInt(DayChecker::kStartKey, c.running);
    DayChecker* d = Offline();
    EXPECT_EQ(d->remainingText, c.line) << c.what;
    EXPECT_EQ(prefs().GetString(DayChecker::kTargetKey), c.storedAfter.empty() ? c.target.value_or("") : c.storedAfter)
        << c.what;
    EXPECT_EQ(prefs().GetInt(DayChecker::kStartKey), c.runningAfter) << c.what;
    engine::Destroy(d);
    h.Frames(1);
  }
}

// The day is measured on world time: a device clock ten hours slow still ends the wait a day after the
// stand-in's now.
TEST_F(DayLine, TheWaitIsADayOfWorldTimeNotOfTheDeviceClock) {
  const int64_t world = servers_->clock().UnixSeconds();
  engine::Device::SetClockOverride(world - 10 * 3600);
  auto* d = Services()->AddComponent<DayChecker>();
  ASSERT_TRUE(Until([&] { return d->synced; }));
  d->SetTime();
  auto target = DayChecker::ParseIso(prefs().GetString(DayChecker::kTargetKey));
  ASSERT_TRUE(target);
  EXPECT_NEAR(double(*target), double(world + 86400), 5.0);
  h.Frames(2);
  EXPECT_EQ(d->remainingText.rfind(DayChecker::kNextDay, 0), 0u) << d->remainingText;
}

TEST(DayLineFormat, IsoTextRoundTripsAndRemainingIsHoursMinutesSeconds) {
  for (int64_t t : {int64_t(0), kT0, int64_t(951782400) /* 2000-02-29 */, int64_t(4102444799)}) {
    auto back = DayChecker::ParseIso(DayChecker::FormatIso(t));
    ASSERT_TRUE(back) << t;
    EXPECT_EQ(*back, t);
  }
  EXPECT_EQ(DayChecker::FormatIso(951782400), "2000-02-29T00:00:00Z");
  EXPECT_EQ(DayChecker::FormatRemaining(86399), "23:59:59");
  EXPECT_EQ(DayChecker::FormatRemaining(59), "00:00:59");
  EXPECT_EQ(DayChecker::FormatRemaining(-5), "00:00:00");
}

}  // namespace
}  // namespace onlinetest
