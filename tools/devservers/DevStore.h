#pragma once
// The stand-ins' state in one SQLite file, so a restart keeps accounts, balances and links. Every
// operation holds one lock and runs as one transaction; the withdrawal reads and writes the balance and
// the day's total inside the same transaction, so concurrent requests can never take more than the
// allowance.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct DevAccount {
  std::string playfabId;
  std::string customId;
  std::optional<std::string> displayName;
  int64_t created = 0;     // unix seconds
  int64_t points = 0;      // currency "PT"
  int64_t redeemed = 0;    // currency "SR", for redeemedDay
  int64_t redeemedDay = 0; // the UTC day the redeemed total belongs to
  int64_t highScore = 0;
  std::string payoutGamertag;  // empty: no payout account linked
  std::string payoutEmail;

  // The day's withdrawn total as of `today` (a total of an earlier day counts as 0).
  int64_t RedeemedOn(int64_t today) const { return redeemedDay == today ? redeemed : 0; }
};

struct DevLeaderboardRow {
  std::string playfabId;
  std::string displayName;
  int64_t value = 0;
  int position = 0;  // 0-based
};

struct DevAuthCode {
  std::string clientId, redirectUri, challenge, gamertag, email;
  int64_t expires = 0;
};

struct DevPayoutUser {
  std::string gamertag, email;
};

// What a withdrawal did. type/success/message are what the cloud script reports.
struct DevWithdrawal {
  std::string type = "withdraw";
  bool success = false;
  std::string message;
  int64_t amount = 0;  // taken
};

class DevStore {
 public:
  DevStore();
  ~DevStore();
  DevStore(const DevStore&) = delete;
  DevStore& operator=(const DevStore&) = delete;

  // A file path, or ":memory:". False with a reason.
  bool Open(const std::string& path, std::string* error);

  // Accounts and sessions.
  std::optional<DevAccount> AccountByCustomId(const std::string& customId);
  std::optional<DevAccount> Account(const std::string& playfabId);
  DevAccount CreateAccount(const std::string& customId, int64_t now, int64_t today);
  std::string NewSession(const std::string& playfabId);
  std::optional<std::string> SessionAccount(const std::string& ticket);
  // False when another account has that name (names compare case-insensitively).
  bool SetDisplayName(const std::string& playfabId, const std::string& name);
  bool LinkPayout(const std::string& playfabId, const std::string& gamertag, const std::string& email);

  // Points and the daily allowance.
  bool AddPoints(const std::string& playfabId, int64_t amount);
  // Starts a new day's total when the stored one is from an earlier day. True when it did.
  bool RollDay(const std::string& playfabId, int64_t today);
  // min(requested, balance, allowance - withdrawn today), in one transaction. A total from an earlier day
  // answers type "hasDayPassed" and takes nothing (the client then asks for the reset).
  DevWithdrawal Withdraw(const std::string& playfabId, int64_t requested, int64_t today, int64_t allowance);
  void SetHighScore(const std::string& playfabId, int64_t score);

  // Statistics and leaderboards (higher first; ties: earlier update first).
  void SetStatistic(const std::string& playfabId, const std::string& name, int64_t value, int64_t now);
  std::vector<DevLeaderboardRow> Leaderboard(const std::string& name, int start, int count);
  std::vector<DevLeaderboardRow> LeaderboardAround(const std::string& playfabId, const std::string& name, int count);

  // Payout sign-in: codes are single use; TakeCode marks the code used whatever happens next.
  void SaveCode(const std::string& code, const DevAuthCode& c);
  std::optional<DevAuthCode> TakeCode(const std::string& code);
  void SaveToken(const std::string& token, const DevPayoutUser& user, int64_t expires);
  std::optional<DevPayoutUser> TokenUser(const std::string& token, int64_t now);

  // The database's documents by path.
  void PutDocument(const std::string& path, const std::string& json);
  std::optional<std::string> Document(const std::string& path);

  // Test helper: sets balance and today's total directly.
  bool SetBalances(const std::string& playfabId, int64_t points, int64_t redeemed, int64_t redeemedDay);

 private:
  struct Db;
  std::unique_ptr<Db> db_;
  std::mutex mutex_;
};

}  // namespace tools
