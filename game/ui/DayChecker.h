#pragma once
// The once-a-day cash-out line: "Next day in: HH:MM:SS" while a one-day wait runs, the first-start line
// otherwise. The day is measured on world time (device clock plus the offset of the last successful
// fetch), so winding the device clock forward does not shorten it. Its state lives in two preference
// keys: "TargetDate" (ISO 8601 UTC) and "TimeStartNow" (1 while a wait runs).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"

namespace engine {
class Text;
}

namespace game {

class DayChecker : public SingletonMono<DayChecker> {
 public:
  static constexpr const char* kTargetKey = "TargetDate";
  static constexpr const char* kStartKey = "TimeStartNow";
  static constexpr const char* kFirstStartLine = "*You can Cash Out once in a day.";
  static constexpr const char* kNextDay = "Next day in: ";
  static constexpr const char* kSyncFailed = "Failed to synchronize time with the server";
  static constexpr const char* kDayOver = "The day is over!";

  float dayDurationInSeconds = 86400;
  engine::Handle<engine::Text> remainingTimeText;
  std::string serverTimeEndpoint;  // the world-time setting's host + "api/ip"

  // What the line shows, also without its widget.
  std::string remainingText;
  int64_t targetDate = 0;  // Unix seconds
  int64_t timeOffset = 0;  // server minus device, seconds
  bool StartNow = false;
  bool synced = false;     // a fetch succeeded in this component's life

  static DayChecker* instance() { return Registered(); }

  // Starts a one-day wait from now.
  void SetTime();
  // Re-reads the stored wait and refreshes the offset from the world-time service.
  void Begin();
  double Now() const;

  // The world-time service's address from the settings ("" when none is set).
  static std::string WorldTimeEndpoint();
  // Asks the service for the time; done gets the server's Unix seconds, or nothing (logged) on failure.
  // It runs on the main thread; callers guard their own lifetime.
  static void FetchWorldTime(const std::string& endpoint, std::function<void(std::optional<int64_t>)> done);

  static std::string FormatIso(int64_t unixSeconds);
  static std::optional<int64_t> ParseIso(const std::string& text);
  // "HH:MM:SS" of whole seconds left (hours may pass 23 only for waits longer than a day).
  static std::string FormatRemaining(int64_t seconds);

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;

 private:
  void Fetch();
  void ShowLine(const std::string& line);
  void CutToOneDay();
  int fetchGeneration_ = 0;
};

}  // namespace game
