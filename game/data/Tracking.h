#pragma once
// The game's analytics: each operation names its event and hands it, with its parameters, to the sink.
//
//   StartLevel(2)              -> "start_level_3"
//   FinishLevel(2, false)      -> "lose_level_3"
//   AdWatch("x5coin", 1, true) -> "x5coin_level_<frontier + 1>"
//   UnlockContent(4, "pet_1")  -> "content_unlock_pet_1"
#include <string>

#include "game/core/Singleton.h"
#include "game/data/AnalyticsNames.h"
#include "game/data/AnalyticsSink.h"

namespace game {

class Tracking : public Singleton<Tracking> {
  friend class Singleton<Tracking>;

 public:
  // The sink every event goes to (also the Events facade's); nullptr restores the debug-log sink.
  static void SetSink(AnalyticsSink* sink);
  static AnalyticsSink& Sink();

  // "{0}_level_{1}" with the player-facing level number (index + 1).
  static std::string LevelEventName(const std::string& prefix, int level);

  void StartLevel(int level);
  void FinishLevel(int level, bool result);
  void SkipLevel(int level);
  // content, plus "_level_" + (frontier + increseLevel) when withLevel.
  void AdWatch(const std::string& content, int increseLevel, bool withLevel);
  void UnlockContent(int level, const std::string& content);
  // The scenario chosen for the player: no event.
  void SendType(const std::string& scenaryData);
  void ExampleLogAds(const std::string& position);
  void Preload() override;

  void LogEvent(const std::string& name, const AnalyticsParameters& parameters);

  static constexpr const char* kAdsEvent = "ads";

 private:
  Tracking() = default;
};

}  // namespace game
