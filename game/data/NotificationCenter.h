#pragma once
// The platform's local notification centre. Desktop has none: what would be scheduled is logged at
// debug level and kept in a list (cleared by CancelAllNotification) so the planning can be checked.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class NotificationCenter {
 public:
  struct Scheduled {
    std::string title, content;
    int64_t delaySeconds = 0;
    std::string smallIcon, largeIcon;
  };

  static void Init();
  static void CancelAllNotification();
  static void SendLocalNotification(const std::string& title, const std::string& content, int64_t delaySeconds,
                                    const std::string& smallIcon, const std::string& largeIcon);
  static void SendAndroidNotification(const std::string& title, const std::string& content, int64_t delaySeconds,
                                      const std::string& smallIcon, const std::string& largeIcon);
  static void SendIosNotification(const std::string& title, const std::string& content, int64_t delaySeconds);

  static const std::vector<Scheduled>& Pending();
};

}  // namespace game
