#pragma once
// The shared source of world time: the cash-out cooldown is measured against it, not the device clock.
// The reply's "datetime" (ISO 8601 with an offset) is converted to the device's local time zone. Until a
// fetch succeeds, serverTime is the earliest date-time (0001-01-01 00:00:00) and HasServerTime() is false.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "game/core/SingletonMono.h"

namespace game {

class TimeManger : public SingletonMono<TimeManger> {
 public:
  // The world-time service's base address (ends in '/'); the path is fixed.
  static constexpr const char* kUrlSetting = "online.worldTime.url";
  static constexpr const char* kPath = "api/ip";

  static TimeManger* sharedInstance() { return Registered(); }

  std::string serverTimeEndpoint;  // base + path, read from the setting when it wakes
  engine::LocalDateTime serverTime{1, 1, 1, 0, 0, 0, 1};
  std::string _timeData;     // "MM/DD/YYYY HH:MM:SS"
  std::string _currentDate;  // "MM/DD/YYYY"
  std::string _currentTime;  // "HH:MM:SS"

  bool KeepAlive() const override { return true; }
  bool HasServerTime() const { return hasServerTime_; }
  // Fetches fresh time; done(ok) runs on the main thread when the reply (or the failure) is in, after the
  // texts were rebuilt. A failure keeps the previous time.
  void getMyTime(std::function<void(bool ok)> done = {});
  // Month, day and year digits of _currentDate read as one number (12232026).
  int64_t getCurrentDateNow() const;
  // Starts a fetch without waiting and answers the time text of the previous one.
  std::string getCurrentTimeNow();

  // "2026-12-23T02:44:52.123+00:00" (offset or Z required) as Unix seconds; nullopt when malformed.
  static std::optional<int64_t> ParseIsoDateTime(const std::string& text);
  static int64_t DateNumber(int year, int month, int day) { return (int64_t(month) * 100 + day) * 10000 + year; }
  // Splits a date number back; false when it is not a plausible date.
  static bool SplitDateNumber(int64_t number, int& year, int& month, int& day);
  // -1, 0, 1 comparing two date numbers chronologically (year, then month, then day).
  static int CompareDateNumbers(int64_t a, int64_t b);

 protected:
  void OnAwake() override;

 private:
  void Rebuild();
  void LogFailure(const std::string& cause, bool noReply);

  bool hasServerTime_ = false;
  std::string lastFailure_;  // the cause last logged as an error
};

}  // namespace game
