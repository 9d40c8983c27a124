/*
 * Turns an analytics event into one debug log line. Describe builds the text without logging it,
 * and an event with no parameters ends in a bare {}.
 */
#include "game/data/AnalyticsSink.h"

#include "engine/core/Log.h"

namespace game {

std::string DebugAnalyticsSink::Describe(const std::string& name, const AnalyticsParameters& parameters) {
  std::string line = "[Tracking] " + name + " {";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i) line += ", ";
    line += parameters[i].first + "=" + parameters[i].second;
  }
  return line + "}";
}

void DebugAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  engine::Log::Debug(Describe(name, parameters));
}

}  // namespace game
