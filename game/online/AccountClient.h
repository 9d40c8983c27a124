#pragma once
// HTTPS JSON client of the online-account service's client API: one POST per call to
// "<base>Client/<Call>", the session ticket of the last login in the "X-Authorization" header. Replies
// come in the envelope {"code", "status", "data" | "error"}; a reply that is not JSON, lacks a field the
// call relies on or carries a wrong type fails the call (logged), so callers never see half a result.
//
// Callbacks run on the main thread. The ticket is never logged; the service's error texts reach the
// reports only in their log-safe form (ServerText), with the ticket and the device id redacted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct AccountError {
  bool ok = true;
  // "<name>: <message>" from the service, or the transport's error; empty on success.
  std::string report;
};

struct LoginResult : AccountError {
  std::string playFabId;
  bool newlyCreated = false;
  // Present when the reply carried them (the login asked for the virtual currencies).
  std::optional<int> pt, sr;
};

struct AccountInfoResult : AccountError {
  std::optional<std::string> displayName;  // the title display name, absent until set
};

struct CloudScriptResult : AccountError {
  std::string functionResultJson;  // FunctionResult as JSON text
};

struct LeaderboardEntry {
  int position = 0;  // 0-based
  std::string displayName;
  int statValue = 0;
  std::string playFabId;
};

struct LeaderboardResult : AccountError {
  std::vector<LeaderboardEntry> entries;
};

class AccountClient {
 public:
  // Setting keys: base address (ends in '/'), title id, combined-info switches.
  static constexpr const char* kUrlSetting = "online.account.url";
  static constexpr const char* kTitleIdSetting = "online.account.titleId";

  struct InfoRequest {
    bool userVirtualCurrency = true;
    bool userAccountInfo = true;
  };

  // Reads the base address and title id from the settings.
  AccountClient();
  AccountClient(std::string baseUrl, std::string titleId);

  const std::string& baseUrl() const { return baseUrl_; }
  const std::string& titleId() const { return titleId_; }
  void SetTitleId(std::string id) { titleId_ = std::move(id); }
  bool LoggedIn() const { return !ticket_->empty(); }
  void ForgetSession() { ticket_->clear(); }

  void LoginWithCustomID(const std::string& customId, bool createAccount, const InfoRequest& info,
                         std::function<void(const LoginResult&)> done);
  void GetAccountInfo(std::function<void(const AccountInfoResult&)> done);
  void UpdateUserTitleDisplayName(const std::string& name, std::function<void(const AccountError&)> done);
  // parameterJson: a JSON object's text ("" sends none).
  void ExecuteCloudScript(const std::string& functionName, const std::string& parameterJson, bool playStreamEvent,
                          std::function<void(const CloudScriptResult&)> done);
  void UpdatePlayerStatistic(const std::string& statisticName, int value, std::function<void(const AccountError&)> done);
  void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults, bool showDisplayName,
                      std::function<void(const LeaderboardResult&)> done);
  void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                  std::function<void(const LeaderboardResult&)> done);

 private:
  struct Envelope;
  void Post(const std::string& call, const std::string& bodyJson, std::function<void(const Envelope&)> done);

  std::string baseUrl_;
  std::string titleId_;
  // Shared with requests in flight, so a login reply landing after a new client took over stays harmless.
  std::shared_ptr<std::string> ticket_ = std::make_shared<std::string>();
};

}  // namespace game
