// The cash-out cooldown against the stand-in world time: it follows the server's clock, never the
// device's or the frame count.
#include <chrono>
#include <cstdio>

#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using game::TimeCashOutMnager;
using game::TimeManger;

// Each cooldown test sets the world time service's clock, creates a cooldown component, clicks or
// calls CheckTime, and lets Settle deliver the reply before it looks at the label, button,
// countdown and preferences. State passes between steps through two preference keys, one for the
// start's time of day and one for its date. The clock must be set before the request that should
// see it, and nothing may be checked before Settle, because replies arrive from other threads. The
// plain TEST cases at the end need no game and cover the static parsing, formatting and date
// comparison those checks rest on.
class CooldownTest : public OnlineTest {
 protected:
  static constexpr const char* kState = "cashOutTest";
  static constexpr const char* kDate = "cashOutTestDate";

  // Moves the stand-ins' clock so that it reads this UTC moment now.
  void ServerAt(const std::string& iso) {
    // Both values are Unix seconds, so their difference is the offset. The service keeps ticking
    // from there, which is why tests compare only "10:00:0" of a stored start.
    auto when = TimeManger::ParseIsoDateTime(iso);
    // Returns from this helper only; the calling test goes on after a failure.
    ASSERT_TRUE(when) << iso;
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    servers_->clock().SetOffsetSeconds(*when - now);
  }
  TimeManger* Time() {
    if (!time_) time_ = Services()->AddComponent<TimeManger>();
    return time_;
  }
  TimeCashOutMnager* Cooldown(int hours, int minutes = 0, int seconds = 0) {
    // The time component is created first, so that it exists when the cooldown runs its first
    // frames.
    Time();
    auto* c = Services()->AddComponent<TimeCashOutMnager>();
    c->hours = hours;
    c->minutes = minutes;
    c->seconds = seconds;
    c->DataName = kState;
    c->DataName_2 = kDate;
    c->standbyRetrySeconds = 0.5f;
    // The fields above are filled in before these first frames run, so the component starts with
    // its durations and keys in place.
    Settle();
    return c;
  }
  // The remaining time shown, allowing for the seconds the wall clock may tick while a loaded machine
  // runs the test (from `a` down to three seconds less).
  static bool ShowsLeft(const TimeCashOutMnager* c, const std::string& a, const std::string& b) {
    if (c->label == "Come back in " + a + " to more Withdrawal" || c->label == "Come back in " + b + " to more Withdrawal")
      return true;
    int h = 0, m = 0, s = 0;
    if (std::sscanf(a.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return false;
    // One second less is accepted only through `b`. For "06:00:00" this loop tries 21598 and 21597
    // seconds, "05:59:58" and "05:59:57". `a` must be at least three seconds, or t turns negative.
    for (int back = 2; back <= 3; ++back) {
      const int t = h * 3600 + m * 60 + s - back;
      char shown[16];
      std::snprintf(shown, sizeof shown, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
      if (c->label == std::string("Come back in ") + shown + " to more Withdrawal") return true;
    }
    return false;
  }

  TimeManger* time_ = nullptr;
};

TEST_F(CooldownTest, TwelveHoursFromTenAreHalfGoneAtFourAndOverAfterMidnight) {
  ServerAt("2026-12-23T10:00:00Z");
  auto* c = Cooldown(12);
  EXPECT_TRUE(c->buttonInteractable);
  EXPECT_EQ(c->label, TimeCashOutMnager::kAllowedLabel);
  c->rewardClicked();
  Settle();
  EXPECT_EQ(prefs().GetString(kState).substr(0, 7), "10:00:0");
  // Month, day and year as one number: 12 * 1000000 + 23 * 10000 + 2026.
  EXPECT_EQ(prefs().GetInt64(kDate), 12232026);
  EXPECT_FALSE(c->buttonInteractable);

  ServerAt("2026-12-23T16:00:00Z");
  c->CheckTime();
  Settle();
  // _value is the share still left: 6 of 12 hours. The tolerance of 0.0001 is about 4.3 seconds of
  // the 43200.
  EXPECT_NEAR(c->_value, 0.5, 0.0001);
  EXPECT_TRUE(ShowsLeft(c, "06:00:00", "05:59:59")) << c->label;
  EXPECT_FALSE(c->buttonInteractable);
  // Frames count it down in between.
  double before = c->timer;
  h.Seconds(2);
  // timer counts milliseconds, so two seconds of frames take off about 2000.
  EXPECT_NEAR(before - c->timer, 2000, 50);

  ServerAt("2026-12-24T00:30:00Z");
  c->CheckTime();
  Settle();
  EXPECT_TRUE(c->buttonInteractable);
  EXPECT_EQ(c->label, TimeCashOutMnager::kAllowedLabel);
}

TEST_F(CooldownTest, DeviceClockMovedForwardDoesNotEndIt) {
  ServerAt("2026-12-23T10:00:00Z");
  auto* c = Cooldown(12);
  c->rewardClicked();
  Settle();
  ASSERT_FALSE(c->buttonInteractable);
  // Three days is far more than the 12 hours, so a check that used this clock would enable the
  // button.
  engine::Device::SetClockOverride(engine::Device::UnixTimeSeconds() + 3 * 86400);
  c->CheckTime();
  Settle();
  EXPECT_FALSE(c->buttonInteractable);
  // A restart with the moved clock decides from the server too.
  engine::Destroy(c);
  h.Frames(1);
  auto* restarted = engine::GameObject::Create("Panel2")->AddComponent<TimeCashOutMnager>();
  restarted->hours = 12;
  restarted->DataName = kState;
  restarted->DataName_2 = kDate;
  h.Frames(1);
  // After one frame the server's answer has not been handled yet, so the stored start alone must
  // not decide.
  EXPECT_EQ(restarted->label, TimeCashOutMnager::kCheckingLabel);
  Settle();
  EXPECT_FALSE(restarted->buttonInteractable);
  EXPECT_TRUE(restarted->_timerIsReady);
}

TEST_F(CooldownTest, RequestWithoutServerTimeStaysStandbyUntilTimeArrives) {
  // Set before Cooldown creates the time component; the recovery below changes that component's
  // own serverTimeEndpoint instead.
  engine::Settings::Set("online.worldTime.url", "https://127.0.0.1:1/");  // nothing listens there
  ServerAt("2026-12-23T10:00:00Z");
  auto* c = Cooldown(12);
  EXPECT_FALSE(Time()->HasServerTime());
  c->rewardClicked();
  Settle();
  // Shorter than the 0.5 second retry wait set in Cooldown.
  h.Seconds(0.2);
  EXPECT_EQ(prefs().GetString(kState), "Standby");
  EXPECT_FALSE(c->buttonInteractable);
  EXPECT_EQ(c->label, TimeCashOutMnager::kCheckingLabel);
  EXPECT_FALSE(c->_timerIsReady);
  // The service comes back: the next retry stores the real start.
  Time()->serverTimeEndpoint = servers_->WorldTimeUrl() + "api/ip";
  ASSERT_TRUE(Until([&] { return prefs().GetString(kState) != "Standby"; }));
  Settle();
  EXPECT_EQ(prefs().GetString(kState).substr(0, 7), "10:00:0");
  EXPECT_EQ(prefs().GetInt64(kDate), 12232026);
  EXPECT_FALSE(c->buttonInteractable);
  EXPECT_TRUE(c->_timerIsReady);
}

TEST_F(CooldownTest, StoredDatesAgainstToday) {
  struct Case {
    const char* name;
    int64_t storedDate;
    const char* storedTime;
    const char* serverNow;
    bool enabled;
    int64_t dateAfter;
  };
  // Dates cannot be compared as plain numbers: 12182026 is greater than 1052027 although it is
  // earlier, and 1012030 is smaller than 12232026 although it is later. An earlier day enables the
  // button whatever the hours: 23:00 to 01:00 is only two of the twelve.
  const Case cases[] = {
      {"new year counts as a new day", 12182026, "10:00:00", "2027-01-05T09:00:00Z", true, 12182026},
      {"yesterday", 12222026, "23:00:00", "2026-12-23T01:00:00Z", true, 12222026},
      {"same day, still cooling", 12232026, "09:00:00", "2026-12-23T10:00:00Z", false, 12232026},
      {"same day, elapsed", 12232026, "01:00:00", "2026-12-23T20:00:00Z", true, 12232026},
      // A start in the future is taken as today, so it ends with the day at the latest.
      {"future date", 12252026, "09:00:00", "2026-12-23T10:00:00Z", false, 12232026},
      {"future year", 1012030, "09:00:00", "2026-12-23T10:00:00Z", false, 12232026},
      {"unreadable date", 0, "09:00:00", "2026-12-23T10:00:00Z", false, 12232026},
  };
  auto* c = Cooldown(12);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ServerAt(k.serverNow);
    prefs().SetString(kState, k.storedTime);
    prefs().SetInt(kDate, k.storedDate);
    // One component serves all cases, so each check has to read both preferences again.
    c->CheckTime();
    Settle();
    EXPECT_EQ(c->buttonInteractable, k.enabled);
    EXPECT_EQ(prefs().GetInt64(kDate), k.dateAfter);
  }
  // The future date, now stored as the 23rd, ends on the 24th.
  ServerAt("2026-12-24T00:00:05Z");
  c->CheckTime();
  Settle();
  EXPECT_TRUE(c->buttonInteractable);
}

TEST_F(CooldownTest, CountdownRunOutByFramesIsCheckedAgainstTheServer) {
  ServerAt("2026-12-23T10:00:00Z");
  auto* c = Cooldown(0, 10, 0);
  c->rewardClicked();
  Settle();
  ASSERT_TRUE(c->_timerIsReady);
  // Begun after the click, so the message below can come only from the forced run-out.
  engine::LogCapture log;
  // A sped-up frame clock runs the on-screen countdown out early: the server says it is still running.
  c->_value = 0.0001f;
  c->timer = 0;
  h.Frames(2);
  Settle();
  EXPECT_TRUE(log.Contains("==> Validating time to make sure no speed hack!"));
  EXPECT_FALSE(c->buttonInteractable);
  EXPECT_TRUE(c->_timerIsReady);
  // The full ten minutes are 600000 ms, so the server's answer has put back nearly all of it.
  EXPECT_GT(c->timer, 500000);
  EXPECT_GT(c->_value, 0.8f);
  // One second more than the ten minutes.
  servers_->clock().AddSeconds(601);
  c->CheckTime();
  Settle();
  EXPECT_TRUE(c->buttonInteractable);
}

TEST_F(CooldownTest, EmptyStateAllowsAndAnUnreadableStartIsDropped) {
  ServerAt("2026-12-23T10:00:00Z");
  // Stored before the component exists, so its first check finds it.
  prefs().SetString(kState, "garbage");
  auto* c = Cooldown(12);
  EXPECT_TRUE(c->buttonInteractable);
  EXPECT_FALSE(prefs().HasKey(kState));
}

TEST(CooldownFormat, RemainingTimeTexts) {
  // From one day up the text switches to days, hours and minutes. Milliseconds are cut, not
  // rounded, or 23:59:59.999 would show as 24 hours, and negative time shows as zero.
  const std::pair<double, const char*> cases[] = {
      {((1 * 24 + 2) * 3600 + 3 * 60) * 1000.0, "01:02:03"},  // days, hours, minutes
      {6 * 3600 * 1000.0, "06:00:00"},
      {(23 * 3600 + 59 * 60 + 59) * 1000.0 + 999, "23:59:59"},
      {59 * 1000.0, "00:00:59"},
      {0, "00:00:00"},
      {-5000, "00:00:00"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(TimeCashOutMnager::FormatRemaining(ms), text) << ms;
}

TEST(CooldownFormat, TimeOfDayTexts) {
  EXPECT_EQ(TimeCashOutMnager::ParseTimeOfDay("10:00:00"), 36000);
  EXPECT_EQ(TimeCashOutMnager::ParseTimeOfDay("23:59:59"), 86399);
  // Failure is -1 because 0 is midnight. "Standby" must fail too, as it is kept under the same key
  // as a start time.
  for (const char* bad : {"", "Standby", "24:00:00", "10:60:00", "1:00:00", "10:00:00x", "-1:00:00"})
    EXPECT_EQ(TimeCashOutMnager::ParseTimeOfDay(bad), -1) << bad;
}

TEST(WorldTime, IsoDateTimes) {
  EXPECT_EQ(TimeManger::ParseIsoDateTime("1970-01-01T00:00:00Z"), 0);
  // All three texts name one moment: the offset is subtracted (04:44:52 at +02:00 is 02:44:52 UTC)
  // and the fraction is dropped.
  EXPECT_EQ(TimeManger::ParseIsoDateTime("2026-12-23T02:44:52.123+00:00"), 1797993892);
  EXPECT_EQ(TimeManger::ParseIsoDateTime("2026-12-23T04:44:52+02:00"), 1797993892);
  EXPECT_EQ(TimeManger::ParseIsoDateTime("2026-12-22T21:44:52.5-05:00"), 1797993892);
  // A text without a zone is refused, as are impossible days, an offset without its colon and
  // trailing characters.
  for (const char* bad : {"", "2026-12-23", "2026-12-23T02:44:52", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                          "2026-12-23T25:00:00Z", "2026-12-23T02:44:52+0000", "2026-12-23T02:44:52Zjunk", "yesterday"})
    EXPECT_FALSE(TimeManger::ParseIsoDateTime(bad).has_value()) << bad;
}

TEST(WorldTime, DateNumbersCompareByYearMonthDay) {
  EXPECT_EQ(TimeManger::DateNumber(2026, 12, 18), 12182026);
  EXPECT_EQ(TimeManger::CompareDateNumbers(12182026, 1052027), -1);  // 18 Dec before 5 Jan next year
  EXPECT_EQ(TimeManger::CompareDateNumbers(1052027, 12182026), 1);
  EXPECT_EQ(TimeManger::CompareDateNumbers(12232026, 12232026), 0);
  EXPECT_EQ(TimeManger::CompareDateNumbers(2012026, 1312026), 1);  // 1 Feb after 31 Jan
}

TEST_F(CooldownTest, TimeBeforeAnyFetchIsTheEarliestAndAFailureKeepsTheLast) {
  ServerAt("2026-12-23T10:00:00Z");
  engine::Settings::Set("online.worldTime.url", "https://127.0.0.1:1/");
  auto* t = Time();
  // Read before a frame has run, so no reply can have been handled.
  EXPECT_EQ(t->_timeData, "01/01/0001 00:00:00");
  EXPECT_EQ(t->getCurrentDateNow(), 1010001);
  engine::LogCapture log;
  Settle();
  EXPECT_TRUE(log.Contains("Failed to synchronize time with the server"));
  t->serverTimeEndpoint = servers_->WorldTimeUrl() + "api/ip";
  t->getMyTime();
  Settle();
  EXPECT_EQ(t->_currentDate, "12/23/2026");
  EXPECT_EQ(t->_currentTime.substr(0, 7), "10:00:0");
  t->serverTimeEndpoint = "https://127.0.0.1:1/api/ip";
  t->getMyTime();
  Settle();
  EXPECT_EQ(t->_currentDate, "12/23/2026");
  // A failed fetch leaves the earlier time in use and does not clear this flag.
  EXPECT_TRUE(t->HasServerTime());
}

}  // namespace
}  // namespace onlinetest
