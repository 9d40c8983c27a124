/*
 * Holds the parts of the event bus that need no templates: logging behind one switch, and the
 * clearing of both listener tables.
 */
#include "game/core/EventDispatcher.h"

#include "game/core/Logs.h"

namespace game {

bool EventDispatcher::ObserverLogging() { return Logs::Settings::ObserverLogEnable; }

void EventDispatcher::ObserverLog(const std::string& prefix, const std::string& message) {
  // The templates test the switch before they build a message; this second test covers direct
  // callers.
  if (!Logs::Settings::ObserverLogEnable) return;
  Logs::Log("[EventDispatcher][" + prefix + "] " + message, true, Logs::Color::Magenta);
}

void EventDispatcher::LogDispatch(const std::string& name, bool hasKey, size_t count) {
  // The payload is shown by its record type.
  if (!hasKey)
    ObserverLog(name, Logs::Format("No dispatch to send: (key:{0}, action:{1})", name, name));
  else
    ObserverLog(name, Logs::Format("Dispatch total_events={0}, key={1}, action=[{2}])", count, name, name));
}

void EventDispatcher::OnDispose() {
  // Both tables are emptied, so a listener must subscribe again to hear later events.
  typed_.Clear();
  keyed_.Clear();
}

}  // namespace game
