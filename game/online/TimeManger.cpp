/*
 * Fetches world time over HTTP, reads the reply's date-time as Unix seconds and keeps it as the
 * device's local time in serverTime. Rebuild derives the three texts from serverTime, so it runs
 * after each fetch. Waking builds the address and starts the first fetch, and a failed one leaves
 * the previous time in place. The date numbers are a compact form of the same date for storing and
 * comparing.
 */
#include "game/online/TimeManger.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Settings.h"

namespace game {

namespace {

constexpr const char* kTag = "[TimeManger] ";

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last in
  // the counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from March 1, which is 0; January 1 gives (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the sum before the shift is 4 * 146097 +
  // 135080 = 719468, so that day becomes 0.
  return era * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

bool Digits(const std::string& s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<int64_t> TimeManger::ParseIsoDateTime(const std::string& s) {
  int y, mo, d, h, mi, se;
  // The length is tested before the separators are read by index; 19 is the length of the text up
  // to the seconds.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') || !Digits(s, 11, 2, h) ||
      s[13] != ':' || !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
    return std::nullopt;
  // The month is checked first because DaysInMonth indexes its table with it.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 60) return std::nullopt;
  size_t i = 19;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return std::nullopt;
  }
  int offsetSeconds = 0;
  if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int oh, om;
    if (!Digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' || !Digits(s, i + 4, 2, om) || oh > 23 ||
        om > 59)
      return std::nullopt;
    offsetSeconds = (oh * 3600 + om * 60) * (s[i] == '-' ? -1 : 1);
    i += 6;
  } else {
    return std::nullopt;  // a local time without its offset cannot be placed
  }
  if (i != s.size()) return std::nullopt;
  if (se == 60) se = 59;  // a leap second reads as the second before
  // The offset is taken off to reach UTC: 02:44:52+02:00 is 00:44:52Z.
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offsetSeconds;
}

bool TimeManger::SplitDateNumber(int64_t number, int& year, int& month, int& day) {
  if (number <= 0) return false;
  // 12232026 splits into year 2026, day 1223 % 100 = 23 and month 12.
  year = int(number % 10000);
  day = int((number / 10000) % 100);
  month = int(number / 1000000);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1;
}

int TimeManger::CompareDateNumbers(int64_t a, int64_t b) {
  int ya = 0, ma = 0, da = 0, yb = 0, mb = 0, db = 0;
  // The plain numbers do not sort by date: 12312025 is greater than 1012026 but is the earlier
  // day. A number of zero or less leaves its parts at 0 and so sorts before real dates.
  SplitDateNumber(a, ya, ma, da);
  SplitDateNumber(b, yb, mb, db);
  if (ya != yb) return ya < yb ? -1 : 1;
  if (ma != mb) return ma < mb ? -1 : 1;
  if (da != db) return da < db ? -1 : 1;
  return 0;
}

void TimeManger::OnAwake() {
  std::string base = engine::Settings::GetString(kUrlSetting);
  if (!base.empty() && base.back() != '/') base += '/';
  serverTimeEndpoint = base.empty() ? std::string() : base + kPath;
  Rebuild();
  engine::Log::Info(std::string(kTag) + "TimeManager script is Ready.");
  getMyTime();
}

void TimeManger::Rebuild() {
  const engine::LocalDateTime& t = serverTime;
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", t.month, t.day, t.year);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  _currentDate = date;
  _currentTime = time;
  _timeData = _currentDate + " " + _currentTime;
}

// An error once per cause in a run. No reply at all is being offline, which the account's sign-in
// already reports: debug output, as are repeats.
void TimeManger::LogFailure(const std::string& cause, bool noReply) {
  const std::string line = std::string(kTag) + "Failed to synchronize time with the server" + cause;
  if (noReply || cause == lastFailure_) {
    engine::Log::Debug(line);
    return;
  }
  engine::Log::Error(line);
  lastFailure_ = cause;
}

void TimeManger::getMyTime(std::function<void(bool)> done) {
  if (serverTimeEndpoint.empty()) {
    // Without an address done runs before this call returns, not later as with a reply.
    LogFailure(" (no address set)", false);
    Rebuild();
    if (done) done(false);
    return;
  }
  engine::Handle<TimeManger> self(this);
  engine::WebRequest::Get(serverTimeEndpoint).Send([self, done = std::move(done)](const engine::WebResponse& r) {
    TimeManger* t = self.Get();
    if (!t) return;
    bool ok = false;
    if (r.ok()) {
      nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
      // Both a body that is not an object and a missing key end up as j.end(), so one test covers
      // them.
      auto it = j.is_object() ? j.find("datetime") : j.end();
      std::optional<int64_t> unix;
      if (it != j.end() && it->is_string()) unix = ParseIsoDateTime(it->get<std::string>());
      if (unix) {
        t->serverTime = engine::Device::LocalTimeOf(*unix);
        t->hasServerTime_ = true;
        // After a success the same cause counts as new and is logged as an error again.
        t->lastFailure_.clear();
        ok = true;
      }
    }
    if (!ok) t->LogFailure(r.ok() ? std::string(" (unreadable reply)") : ": " + r.error, r.status == 0);
    t->Rebuild();
    if (done) done(ok);
  });
}

int64_t TimeManger::getCurrentDateNow() const {
  return DateNumber(serverTime.year, serverTime.month, serverTime.day);
}

std::string TimeManger::getCurrentTimeNow() {
  std::string previous = _currentTime;
  getMyTime();
  return previous;
}

}  // namespace game
