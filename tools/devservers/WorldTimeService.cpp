#include "tools/devservers/WorldTimeService.h"

#include <cstdio>
#include <ctime>

#include "tools/devservers/ApiReply.h"
#include "tools/devservers/DevClock.h"

namespace tools {

std::string WorldTimeService::IsoUtc(int64_t unixMs) {
  // Rounds down below zero too, keeping ms within 0 to 999: for -1, secs is (-1 - 999) / 1000 = -1
  // and ms is -1 + 1000 = 999.
  int64_t secs = unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000;
  int ms = int(unixMs - secs * 1000);
  time_t t = time_t(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d+00:00", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

void WorldTimeService::Register(httplib::Server& server) {
  server.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
    // Read once, so all fields describe the same instant.
    int64_t ms = clock_.UnixMs();
    nlohmann::json body = {{"datetime", IsoUtc(ms)},
                           {"unixtime", ms / 1000},
                           {"utc_datetime", IsoUtc(ms)},
                           {"utc_offset", "+00:00"},
                           {"timezone", "Etc/UTC"}};
    res.set_content(body.dump(), "application/json");
  });
}

}  // namespace tools
