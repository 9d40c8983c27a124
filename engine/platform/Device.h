#pragma once
// Facts about the device and the moment: clocks, a stable device id, reachability, app identity.
// Static, like the platform services the game talks to; the clock can be fixed for tests.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Paths.h"

namespace engine {

// A local wall-clock date and time (month 1..12, day 1..31, weekday 0 = Sunday).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int weekday = 4;

  // This local date at 00:00 as 100-ns intervals since 1601-01-01, reading the local midnight as if it
  // were UTC. A date-only value: every moment of one local day gives the same number, and consecutive
  // days differ by exactly 864000000000, whatever the time zone or daylight saving.
  int64_t ToWindowsFileTimeLocalMidnight() const;
};

class Device {
 public:
  static constexpr const char* kAppVersion = "1.0.0";
  static constexpr const char* kAppIdentifier = "com.pintower.game";
  static std::string AppVersion() { return kAppVersion; }
  static std::string AppIdentifier() { return kAppIdentifier; }

  static int64_t UnixTimeSeconds();
  // Milliseconds since 1970 with the fraction; whole seconds while the clock is overridden.
  static double UnixTimeMs();
  static LocalDateTime Now();
  // The local date and time of any instant.
  static LocalDateTime LocalTimeOf(int64_t unixSeconds);
  // A fixed instant answered by UnixTimeSeconds, UnixTimeMs and Now; nullopt goes back to the real clock.
  static void SetClockOverride(std::optional<int64_t> unixSeconds);

  // The folder that keeps the device id (the game's data folder). Changing it reloads the id.
  static void SetDataDir(const std::string& dir);
  // 32 lowercase hex digits (128 random bits), created once and kept in "<data dir>/device-id". Without
  // a data dir the default data folder is used. Never logged.
  static std::string DeviceId();

  // Desktop has no reachability service: the flag says what the game or a test set (default true).
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);

  // The screen as the window reports it (the runtime sets it; defaults to the 540 x 960 window).
  static int ScreenWidth();
  static int ScreenHeight();
  static float ScreenDpi();
  static void SetScreen(int width, int height, float dpi);

  // No vibration motor on desktop: logged at debug level.
  static void Vibrate(int milliseconds);
};

}  // namespace engine
