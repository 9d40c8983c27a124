/*
 * Turns game moments into named analytics events and passes them to one sink. The event methods
 * build a name and text parameters, then go through LogEvent, which asks Sink() for the current
 * target and logs a standard exception thrown there instead of letting it reach the game. SendType
 * writes only to the log.
 */
#include "game/data/Tracking.h"

#include <exception>

#include "game/core/Logs.h"
#include "game/data/SaverData.h"

namespace game {

namespace {
DebugAnalyticsSink g_debugSink;
// Borrowed, not owned: nothing here deletes it, so whoever sets a sink must keep it alive until
// another one, or nullptr, is set.
AnalyticsSink* g_sink = nullptr;
}  // namespace

void Tracking::SetSink(AnalyticsSink* sink) { g_sink = sink; }

AnalyticsSink& Tracking::Sink() { return g_sink ? *g_sink : g_debugSink; }

std::string Tracking::LevelEventName(const std::string& prefix, int level) {
  return prefix + "_level_" + std::to_string(level + 1);
}

void Tracking::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  // Analytics must never take the game down with it.
  try {
    Sink().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Logs::LogError("[Tracking] event " + name + " was not logged: " + e.what());
  }
}

void Tracking::StartLevel(int level) {
  LogEvent(LevelEventName(EventLogName::level_start, level), {{EventLogParam::level, std::to_string(level + 1)}});
}

void Tracking::FinishLevel(int level, bool result) {
  LogEvent(LevelEventName(result ? EventLogName::finish : EventLogName::lose, level),
           {{EventLogParam::level, std::to_string(level + 1)}, {EventLogParam::result, result ? "win" : "lose"}});
}

void Tracking::SkipLevel(int level) {
  LogEvent(LevelEventName(ContentVideo::skip, level), {{EventLogParam::level, std::to_string(level + 1)}});
}

void Tracking::AdWatch(const std::string& content, int increseLevel, bool withLevel) {
  std::string name = content;
  AnalyticsParameters params{{EventLogParam::type, content}};
  if (withLevel) {
    // With 4 as the unlocked level and increseLevel 1, "x5coin" becomes "x5coin_level_5", while
    // the type parameter stays "x5coin".
    const std::string level = std::to_string(SaverData::LevelUnlocked() + increseLevel);
    name += "_level_" + level;
    params.emplace_back(EventLogParam::level, level);
  }
  LogEvent(name, params);
}

void Tracking::UnlockContent(int level, const std::string& content) {
  // The level is sent as passed, whereas StartLevel and FinishLevel add 1 first.
  LogEvent(std::string(EventLogName::content_unlock) + "_" + content,
           {{EventLogParam::level, std::to_string(level)}, {EventLogParam::type, content}});
}

void Tracking::SendType(const std::string& scenaryData) {
  Logs::Log("[Tracking] scenario " + scenaryData);
}

void Tracking::ExampleLogAds(const std::string& position) {
  LogEvent(kAdsEvent, {{"position", position}, {EventLogParam::type, "interstitial"}});
}

void Tracking::Preload() {}

}  // namespace game
