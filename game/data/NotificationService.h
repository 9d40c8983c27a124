#pragma once
// Plans the reminder notifications when the game goes to the background and cancels them when it comes
// back. A reminder falling in the night (before 08:31 or from 23:00 local time) is dropped, not moved.
#include <cstdint>
#include <string>

#include "engine/platform/Device.h"
#include "game/core/SingletonFreeAlive.h"

namespace game {

class NotificationService : public SingletonFreeAlive<NotificationService> {
 public:
  static constexpr const char* haveFullHeart = "Your Hero's health is restored! Come back for the treasures.";
  static constexpr const char* after24h = "The Goblin is running rampant. Rescue the castle!";
  static constexpr const char* after72h = "Test your IQ with 100 new levels.";
  static constexpr const char* after150h = "New contents incoming. Checkout brand new puzzles.";
  static constexpr const char* mainIcon = "realicon";
  static constexpr const char* kProductName = "Pin Tower";
  // Players below this frontier get no reminders.
  static constexpr int kMinFrontier = 30;

  // Initialises the centre and cancels whatever is still pending.
  void PreLoad() override;
  void OnApplicationPause(bool paused) override;

  // Plans every reminder for a move to the background.
  void TriggerEvent();
  // Hands the notification to the centre when it falls in sending hours; answers whether it did.
  bool SendNotification(const std::string& title, const std::string& content, int64_t delaySeconds);

  // 08:31 to 22:59 (seconds are not looked at).
  static bool IsSendingTime(const engine::LocalDateTime& t);
  // Seconds until the lives are full, from the stored countdown; 0 when they already are.
  static int64_t FullHeartDelay();
};

}  // namespace game
