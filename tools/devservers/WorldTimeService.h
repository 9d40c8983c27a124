#pragma once
// Stand-in for the world-time service: GET /api/ip answers {"datetime": ISO 8601 in UTC, ...} from the
// stand-ins' clock (whose offset tests set).
#include <cstdint>
#include <string>

namespace httplib {
class Server;
}

namespace tools {

class DevClock;

class WorldTimeService {
 public:
  explicit WorldTimeService(DevClock& clock) : clock_(clock) {}
  void Register(httplib::Server& server);
  // "2026-12-23T02:44:52.123+00:00".
  static std::string IsoUtc(int64_t unixMs);

 private:
  DevClock& clock_;
};

}  // namespace tools
