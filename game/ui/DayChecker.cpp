/*
 * Runs a wait of one day that survives restarts, and writes the countdown or the idle line each
 * time its state changes. Start calls Begin, which sends a time request, reloads the stored end
 * and running flag, and caps the end. Update then compares that end with Now, the device clock
 * plus timeOffset. The reply to the request may arrive later and shift timeOffset, so the cap is
 * applied again there. SetTime stores a new end before it calls Begin, because Begin reads its
 * state back from the preferences.
 */
#include "game/ui/DayChecker.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/online/TimeManger.h"

namespace game {

namespace {
constexpr const char* kTag = "[DayChecker] ";

// 1970-01-01 plus `days` as a civil date.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  // Counts from 1 March of year 0, so a leap day falls at the end of its year. Day 0 becomes
  // 719468: era 4, year 369 of the era, day 306 of that year, which comes out as 1 January 1970.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}
}  // namespace

std::string DayChecker::FormatIso(int64_t t) {
  // Rounds down for times before 1970 too: -1 gives day -1 and 86399 seconds, so 23:59:59 on 31
  // December 1969.
  int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  int64_t secs = t - days * 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d, int(secs / 3600), int(secs / 60 % 60),
                int(secs % 60));
  return out;
}

std::optional<int64_t> DayChecker::ParseIso(const std::string& text) { return TimeManger::ParseIsoDateTime(text); }

std::string DayChecker::FormatRemaining(int64_t s) {
  if (s < 0) s = 0;
  char out[32];
  std::snprintf(out, sizeof out, "%02lld:%02d:%02d", static_cast<long long>(s / 3600), int(s / 60 % 60), int(s % 60));
  return out;
}

std::string DayChecker::WorldTimeEndpoint() {
  std::string base = engine::Settings::GetString(TimeManger::kUrlSetting);
  if (!base.empty() && base.back() != '/') base += '/';
  return base.empty() ? std::string() : base + TimeManger::kPath;
}

void DayChecker::FetchWorldTime(const std::string& endpoint, std::function<void(std::optional<int64_t>)> done) {
  if (endpoint.empty()) {
    Logs::LogError(std::string(kTag) + kSyncFailed + " (no address set)");
    // With no address, done runs before this call returns, so callers must have their state ready
    // beforehand.
    if (done) done(std::nullopt);
    return;
  }
  engine::WebRequest::Get(endpoint).Send([done = std::move(done)](const engine::WebResponse& r) {
    std::optional<int64_t> server;
    if (r.ok()) {
      // Parsing without exceptions turns a malformed body into a value that is not an object,
      // which then counts as an unreadable reply.
      nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
      auto it = j.is_object() ? j.find("datetime") : j.end();
      if (it != j.end() && it->is_string()) server = ParseIso(it->get<std::string>());
    }
    if (!server) Logs::LogError(std::string(kTag) + kSyncFailed + (r.ok() ? " (unreadable reply)" : ": " + r.error));
    if (done) done(server);
  });
}

void DayChecker::OnAwake() { serverTimeEndpoint = WorldTimeEndpoint(); }

void DayChecker::Start() { Begin(); }

double DayChecker::Now() const { return engine::Device::UnixTimeMs() / 1000.0 + double(timeOffset); }

void DayChecker::Begin() {
  Fetch();
  engine::Preferences& prefs = engine::Preferences::Main();
  if (prefs.HasKey(kTargetKey)) {
    // Unreadable means no wait: the target is the distant past, so a running wait ends at once.
    std::optional<int64_t> t = ParseIso(prefs.GetString(kTargetKey));
    if (!t) Logs::LogWarning(std::string(kTag) + "unreadable " + kTargetKey + ": no wait");
    targetDate = t.value_or(0);
  } else {
    targetDate = 0;
  }
  StartNow = prefs.GetInt(kStartKey, 0) == 1;
  if (StartNow)
    CutToOneDay();
  else
    ShowLine(kFirstStartLine);
}

void DayChecker::Fetch() {
  // A newer request makes the reply to an older one stale. A failed request leaves the previous
  // offset in place.
  const int generation = ++fetchGeneration_;
  engine::Handle<DayChecker> self(this);
  FetchWorldTime(serverTimeEndpoint, [self, generation](std::optional<int64_t> server) {
    DayChecker* d = self.Get();
    if (!d || generation != d->fetchGeneration_ || !server) return;
    d->timeOffset = *server - engine::Device::UnixTimeSeconds();
    d->synced = true;
    // The new offset moves Now, so the end is measured against the cap once more.
    if (d->StartNow) d->CutToOneDay();
  });
}

void DayChecker::CutToOneDay() {
  // A stored end further off than one wait (a clock wound back, a hand-edited key) is cut to one wait.
  const int64_t latest = int64_t(std::floor(Now())) + int64_t(dayDurationInSeconds);
  if (targetDate <= latest) return;
  targetDate = latest;
  engine::Preferences::Main().SetString(kTargetKey, FormatIso(targetDate));
}

void DayChecker::SetTime() {
  targetDate = int64_t(std::floor(Now())) + int64_t(dayDurationInSeconds);
  engine::Preferences::Main().WriteBatch({engine::PrefWrite::String(kTargetKey, FormatIso(targetDate)),
                                          engine::PrefWrite::Int(kStartKey, 1)});
  Begin();
}

void DayChecker::Update() {
  if (!StartNow) return;
  const double now = Now();
  if (now >= double(targetDate)) {
    Logs::Log(std::string(kTag) + kDayOver);
    // Clearing the flag keeps the next Begin from resuming a finished wait; the stored end may
    // stay.
    engine::Preferences::Main().SetInt(kStartKey, 0);
    StartNow = false;
    ShowLine(kFirstStartLine);
    return;
  }
  // Part seconds are dropped: 59.4 seconds left shows 00:00:59.
  ShowLine(kNextDay + FormatRemaining(int64_t(std::floor(double(targetDate) - now))));
}

void DayChecker::ShowLine(const std::string& line) {
  remainingText = line;
  if (engine::Text* t = remainingTimeText.Get()) t->text = line;
}

}  // namespace game
