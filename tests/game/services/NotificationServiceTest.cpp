/*
 * Checks which local reminders are planned when the game goes to the background, with what delay,
 * and which are dropped because they would arrive at night. The fixture fixes both the time zone
 * and the clock, so a delay in seconds translates to a known hour of arrival. Tests set up the
 * saved player, trigger the service, and then read the pending list of NotificationCenter. That
 * list is shared static state, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ServicesFixture.h"
#include "engine/platform/Device.h"
#include "game/data/NotificationCenter.h"
#include "game/data/NotificationService.h"

namespace services_test {

using game::NotificationCenter;
using game::NotificationService;

// Both borders are exclusive on the quiet side: 8:30 is still quiet and 8:31 sends, 22:59 sends
// and 23:00 is quiet again.
TEST(NotificationQuietHours, OnlyFromHalfPastEightToBeforeEleven) {
  struct Row {
    int hour, minute;
    bool send;
  };
  for (const Row& r : {Row{23, 10, false}, Row{8, 15, false}, Row{8, 45, true}, Row{8, 30, false},
                       Row{8, 31, true}, Row{7, 59, false}, Row{0, 0, false}, Row{9, 0, true},
                       Row{12, 0, true}, Row{22, 59, true}, Row{23, 0, false}}) {
    engine::LocalDateTime t;
    t.hour = r.hour;
    t.minute = r.minute;
    // Seconds must not matter: 8:30:59 still counts as 8:30, and 22:59:59 still sends.
    t.second = 59;
    EXPECT_EQ(NotificationService::IsSendingTime(t), r.send) << r.hour << ":" << r.minute;
  }
}

// Local time is UTC here so the clock says exactly which hour a reminder lands in.
class Notifications : public ServicesFixture {
 protected:
  // 2023-11-14 10:00:00 UTC
  static constexpr int64_t kMorning = 1699956000;

  // The old zone is copied into a string before setenv, which may invalidate the pointer from
  // getenv. tzset makes the C library take up the new zone. Frontier 30 is the lowest at which
  // reminders are planned.
  Notifications() {
    const char* tz = std::getenv("TZ");
    if (tz) savedTz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Device::SetClockOverride(kMorning);
    NotificationCenter::CancelAllNotification();
    game::SaverData::SetLevelUnlocked(30);
  }
  // Puts the zone back for the other tests of the process. A variable that was not set before is
  // removed, since setting it to an empty text would not be the same.
  ~Notifications() override {
    NotificationCenter::CancelAllNotification();
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  NotificationService& Service() { return *NotificationService::Instance(); }
  // Gives the delay of the first pending reminder with this text, or nothing when none is planned.
  std::optional<int64_t> DelayOf(const std::string& content) {
    for (const auto& n : NotificationCenter::Pending())
      if (n.content == content) return n.delaySeconds;
    return std::nullopt;
  }

  std::optional<std::string> savedTz;
};

TEST_F(Notifications, GoingToTheBackgroundPlansTheRemindersAndComingBackCancelsThem) {
  auto& p = game::SaverData::Player();
  p.heart = 2;
  p.reh = 300;
  Service().OnApplicationPause(true);
  // Two lives are there, the next comes in 300 s and two more follow at 900 s each, so five are
  // reached after 2100 s. From 10:00 that is 10:35, and the day reminders land at 10:00, 10:00 and
  // 16:00, all in sending hours.
  EXPECT_EQ(DelayOf(NotificationService::haveFullHeart), 300 + 900 * 2);
  EXPECT_EQ(DelayOf(NotificationService::after24h), 24 * 3600);
  EXPECT_EQ(DelayOf(NotificationService::after72h), 72 * 3600);
  EXPECT_EQ(DelayOf(NotificationService::after150h), 150 * 3600);
  ASSERT_EQ(NotificationCenter::Pending().size(), 4u);
  const auto& first = NotificationCenter::Pending().front();
  EXPECT_EQ(first.title, "Pin Tower");
  EXPECT_EQ(first.smallIcon, "realicon");
  EXPECT_EQ(first.largeIcon, "realicon");
  Service().OnApplicationPause(false);
  EXPECT_TRUE(NotificationCenter::Pending().empty());
}

TEST_F(Notifications, FullLivesReminderFollowsThePetInterval) {
  auto& p = game::SaverData::Player();
  p.heart = 2;
  p.reh = 300;
  // This value shortens the interval per life from 900 to 720 s, so the delay becomes 300 + 1440 =
  // 1740 s. The 300 s already running are not scaled.
  p.pt.cp = 1;
  Service().TriggerEvent();
  EXPECT_EQ(DelayOf(NotificationService::haveFullHeart), 300 + 720 * 2);
}

TEST_F(Notifications, NoLivesReminderWhenFullOrImmune) {
  Service().TriggerEvent();
  EXPECT_FALSE(DelayOf(NotificationService::haveFullHeart));
  // Clears the day reminders of the first trigger, so the three counted at the end come from the
  // second one alone.
  NotificationCenter::CancelAllNotification();
  auto& p = game::SaverData::Player();
  p.heart = 1;
  p.reh = 100;
  game::SaverData::SetTimeImmune(60);
  Service().TriggerEvent();
  EXPECT_FALSE(DelayOf(NotificationService::haveFullHeart));
  EXPECT_EQ(NotificationCenter::Pending().size(), 3u);
}

TEST_F(Notifications, NothingBelowTheThirtiethLevel) {
  game::SaverData::SetLevelUnlocked(29);
  game::SaverData::Player().heart = 0;
  Service().TriggerEvent();
  EXPECT_TRUE(NotificationCenter::Pending().empty());
}

TEST_F(Notifications, RemindersDueAtNightAreDropped) {
  // 23:30: the day reminders land at 23:30 too; 150 h later is 05:30.
  engine::Device::SetClockOverride(kMorning + 13 * 3600 + 30 * 60);
  auto& p = game::SaverData::Player();
  // Only one life is missing, so the delay is just the running timer, with no further intervals
  // added.
  p.heart = 4;
  p.reh = 10 * 3600;  // full at 09:30 the next morning: sent
  Service().TriggerEvent();
  ASSERT_EQ(NotificationCenter::Pending().size(), 1u);
  EXPECT_EQ(NotificationCenter::Pending()[0].content, NotificationService::haveFullHeart);

  // The arrival time decides, not the present one: it is 23:30 now, yet the second call is
  // accepted. The return value tells whether the reminder was planned.
  EXPECT_FALSE(Service().SendNotification("t", "c", 8 * 3600 + 45 * 60));  // 08:15
  EXPECT_TRUE(Service().SendNotification("t", "c", 9 * 3600 + 15 * 60));   // 08:45
}

TEST_F(Notifications, PreLoadCancelsWhatAnEarlierRunLeft) {
  // Placed directly in the center to stand for a reminder that was already pending before the
  // service started.
  NotificationCenter::SendLocalNotification("t", "c", 60, "realicon", "realicon");
  Service().PreLoad();
  EXPECT_TRUE(NotificationCenter::Pending().empty());
}

}  // namespace services_test
