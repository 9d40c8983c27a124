#pragma once
// Where analytics events end up. Desktop has no analytics service: the default sink writes each event
// as a debug line. Tests put in a sink of their own to read what was sent.
#include <string>
#include <utility>
#include <vector>

namespace game {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// "[Tracking] start_level_3 {level=3}" at debug level.
class DebugAnalyticsSink : public AnalyticsSink {
 public:
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  static std::string Describe(const std::string& name, const AnalyticsParameters& parameters);
};

}  // namespace game
