/*
 * Schedules reminders through NotificationCenter on pause and clears them on resume. TriggerEvent
 * picks the delays, and SendNotification drops a reminder whose local delivery time IsSendingTime
 * refuses. Planning cancels nothing itself, so a new round relies on an earlier resume or PreLoad
 * having emptied the centre.
 */
#include "game/data/NotificationService.h"

#include "game/data/Constants.h"
#include "game/data/NotificationCenter.h"
#include "game/data/SaverData.h"

namespace game {

void NotificationService::PreLoad() {
  NotificationCenter::Init();
  NotificationCenter::CancelAllNotification();
}

void NotificationService::OnApplicationPause(bool paused) {
  if (paused)
    TriggerEvent();
  else
    NotificationCenter::CancelAllNotification();
}

bool NotificationService::IsSendingTime(const engine::LocalDateTime& t) {
  if (t.hour < 8 || t.hour > 22) return false;
  return t.hour != 8 || t.minute > 30;
}

int64_t NotificationService::FullHeartDelay() {
  const int lives = SaverData::Heart();
  if (lives >= Constants::maxLives) return 0;
  // The stored countdown covers the life now refilling, hence the minus one: two lives below the
  // maximum, the wait is the countdown plus one whole period.
  return SaverData::TimeRemainHeart() +
         int64_t(Constants::TimePerHeartAfterEffect()) * (Constants::maxLives - lives - 1);
}

bool NotificationService::SendNotification(const std::string& title, const std::string& content,
                                           int64_t delaySeconds) {
  const auto at = engine::Device::LocalTimeOf(engine::Device::UnixTimeSeconds() + delaySeconds);
  if (!IsSendingTime(at)) return false;
  NotificationCenter::SendLocalNotification(title, content, delaySeconds, mainIcon, mainIcon);
  return true;
}

void NotificationService::TriggerEvent() {
  if (SaverData::LevelUnlocked() < kMinFrontier) return;
  const std::string title = kProductName;
  const int64_t full = FullHeartDelay();
  if (full > 0) SendNotification(title, haveFullHeart, full);
  constexpr int64_t kHour = 3600;
  SendNotification(title, after24h, 24 * kHour);
  SendNotification(title, after72h, 72 * kHour);
  // 150 hours is six days and six hours, so a pause at 20:00 lands at 02:00 and is dropped, while
  // one at 10:00 lands at 16:00.
  SendNotification(title, after150h, 150 * kHour);
}

}  // namespace game
