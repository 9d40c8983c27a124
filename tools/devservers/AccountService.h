#pragma once
// Stand-in for the online-account service's client API: POST /Client/<Call> with a JSON body. Every call
// but LoginWithCustomID needs the session ticket in the X-Authorization header. The cloud scripts run
// here too; they trust nothing from the client (the day boundary is the server's UTC midnight).
#include <cstdint>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace tools {

class DevClock;
class DevStore;
class PayoutService;

struct AccountServiceOptions {
  std::string titleId = "PT000";
  int64_t dailyAllowance = 200;
  int64_t maxPointsPerCall = 1000;  // addPoint refuses more in one call
};

class AccountService {
 public:
  AccountService(DevStore& store, DevClock& clock, PayoutService& payout, AccountServiceOptions options);
  void Register(httplib::Server& server);
  const AccountServiceOptions& options() const { return options_; }

  // The statistic the game's leaderboard reads.
  static constexpr const char* kScoreStatistic = "PlayerScore";

 private:
  void AddToScore(const std::string& playfabId, int64_t amount);

  std::mutex scoreMutex_;  // one read-and-add of a score at a time
  DevStore& store_;
  DevClock& clock_;
  PayoutService& payout_;
  AccountServiceOptions options_;
};

}  // namespace tools
