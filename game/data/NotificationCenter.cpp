/*
 * Takes the place of a notification centre by keeping requests in a list and writing debug lines;
 * nothing is shown and no timer runs. The send calls all end in SendAndroidNotification, which
 * appends to g_pending, and CancelAllNotification empties it. Pending exposes the list, so code
 * can see what was requested since the last cancel.
 */
#include "game/data/NotificationCenter.h"

#include "engine/core/Log.h"

namespace game {

namespace {
std::vector<NotificationCenter::Scheduled> g_pending;
}

void NotificationCenter::Init() { engine::Log::Debug("[Notification] no notification centre on this platform"); }

void NotificationCenter::CancelAllNotification() {
  if (!g_pending.empty())
    engine::Log::Debug("[Notification] cancelled " + std::to_string(g_pending.size()) + " pending");
  g_pending.clear();
}

void NotificationCenter::SendLocalNotification(const std::string& title, const std::string& content,
                                               int64_t delaySeconds, const std::string& smallIcon,
                                               const std::string& largeIcon) {
  SendAndroidNotification(title, content, delaySeconds, smallIcon, largeIcon);
}

void NotificationCenter::SendAndroidNotification(const std::string& title, const std::string& content,
                                                 int64_t delaySeconds, const std::string& smallIcon,
                                                 const std::string& largeIcon) {
  engine::Log::Debug("[Notification] would show \"" + content + "\" in " + std::to_string(delaySeconds) + " s");
  g_pending.push_back({title, content, delaySeconds, smallIcon, largeIcon});
}

void NotificationCenter::SendIosNotification(const std::string& title, const std::string& content,
                                             int64_t delaySeconds) {
  // This form takes no icons, so both are stored as empty texts.
  SendAndroidNotification(title, content, delaySeconds, "", "");
}

// The reference is to the live list: later sends and cancels show through it and can invalidate
// iterators into it.
const std::vector<NotificationCenter::Scheduled>& NotificationCenter::Pending() { return g_pending; }

}  // namespace game
