/*
 * Sends login, account, cloud script, statistic and leaderboard calls to the account service as
 * JSON and turns each reply into a typed result. Every public call builds a body and passes it to
 * Post, which adds the session ticket, unwraps the reply and hands an Envelope to the call's own
 * callback. The ticket is the shared state: a successful login stores it, and Post refuses the
 * other calls while it is empty. Failures reach the caller through the same callback as results,
 * with `ok` false and a report.
 */
#include "game/online/AccountClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Settings.h"
#include "game/online/ServerText.h"

using nlohmann::json;

namespace game {

namespace {

constexpr const char* kTag = "[AccountClient] ";

// Answers nothing, instead of throwing, when the key is missing or holds another type. A number
// written as 3.0 is a float to the JSON library and is not accepted.
std::optional<int> IntAt(const json& obj, const char* name) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
  int64_t v = it->get<int64_t>();
  // Values are read as 64 bits first so that the range can be tested: 3000000000 is refused here
  // instead of wrapping to a negative int.
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int(v);
}

std::optional<std::string> StringAt(const json& obj, const char* name) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The pointer leads into `obj`, so it is valid only while that JSON value lives unchanged. Callers
// copy out what they keep.
const json* ObjectAt(const json& obj, const char* name) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(name);
  return it != obj.end() && it->is_object() ? &*it : nullptr;
}

// A failed call's report, logged here with the call name (never the body: it may echo a ticket), at
// debug level: the account controller reports the failure to the player's console.
AccountError Fail(const std::string& call, std::string report) {
  engine::Log::Debug(kTag + call + " failed: " + report);
  AccountError e;
  e.ok = false;
  e.report = std::move(report);
  return e;
}

// R must derive from AccountError. Only that base part is filled in, and the result's own fields
// keep their defaults.
template <class R>
R Failed(const std::string& call, std::string report) {
  R r;
  static_cast<AccountError&>(r) = Fail(call, std::move(report));
  return r;
}

}  // namespace

// `data` is filled only when `ok` is true, and `report` only when it is false, so callbacks test
// `ok` first.
struct AccountClient::Envelope {
  bool ok = false;
  std::string report;
  json data;
};

// The settings are read once, at construction; a later change to them does not reach this client.
AccountClient::AccountClient()
    : AccountClient(engine::Settings::GetString(kUrlSetting), engine::Settings::GetString(kTitleIdSetting)) {}

AccountClient::AccountClient(std::string baseUrl, std::string titleId)
    : baseUrl_(std::move(baseUrl)), titleId_(std::move(titleId)) {
  // Post appends "Client/" straight to the address, so a missing slash is added here. An empty
  // address stays empty.
  if (!baseUrl_.empty() && baseUrl_.back() != '/') baseUrl_ += '/';
}

// `done` may run before Post returns, when there is no ticket, or later with the reply. Callers
// must have their state ready before they call.
void AccountClient::Post(const std::string& call, const std::string& bodyJson,
                         std::function<void(const Envelope&)> done) {
  auto req = engine::WebRequest::PostJson(baseUrl_ + "Client/" + call, bodyJson);
  // Login is the call that obtains the ticket, so it alone goes out without one.
  if (call != "LoginWithCustomID") {
    if (ticket_->empty()) {
      Envelope e;
      e.report = "NotAuthenticated: not logged in";
      engine::Log::Warning(std::string(kTag) + call + " skipped: not logged in");
      done(e);
      return;
    }
    req.Header("X-Authorization", *ticket_);
  }
  // The callback captures the call name and `done` but not `this`, so handling a reply does not
  // touch the client object.
  req.Send([call, done = std::move(done)](const engine::WebResponse& r) {
    Envelope e;
    // With exceptions switched off, a malformed body gives a discarded value. It is not an object,
    // so the call ends in the transport error or the envelope report below.
    json body = json::parse(r.body, nullptr, false);
    if (body.is_object()) {
      // The service's error object is looked at before the HTTP status, because its name and
      // message say more than the status error of the same reply.
      if (const json* err = ObjectAt(body, "error")) {
        // The service's own words: they may quote the request, so only their log-safe form goes on.
        e.report = ServerText::ForLog(StringAt(*err, "name").value_or("Error") + ": " +
                                      StringAt(*err, "message").value_or(""));
        done(e);
        return;
      }
    }
    if (!r.ok()) {
      e.report = r.error;
      done(e);
      return;
    }
    // A success status is not enough: without a "data" object the call fails, so callbacks that
    // see `ok` can search `data` as an object.
    const json* data = ObjectAt(body, "data");
    if (!data) {
      e.report = "reply is not the expected JSON envelope";
      done(e);
      return;
    }
    e.ok = true;
    e.data = *data;
    done(e);
  });
}

void AccountClient::LoginWithCustomID(const std::string& customId, bool createAccount, const InfoRequest& info,
                                      std::function<void(const LoginResult&)> done) {
  json body = {{"TitleId", titleId_},
               {"CustomId", customId},
               {"CreateAccount", createAccount},
               {"InfoRequestParameters",
                {{"GetUserVirtualCurrency", info.userVirtualCurrency}, {"GetUserAccountInfo", info.userAccountInfo}}}};
  // Registered before the request goes out, because an error reply may quote the id and its text
  // ends up in the log.
  ServerText::HoldSecret(customId);
  // The callback keeps its own copy of this pointer, so it can store the new session without going
  // through `this`.
  auto ticket = ticket_;
  Post("LoginWithCustomID", body.dump(), [ticket, info, done = std::move(done)](const Envelope& e) {
    const char* call = "LoginWithCustomID";
    if (!e.ok) return done(Failed<LoginResult>(call, e.report));
    auto session = StringAt(e.data, "SessionTicket");
    auto id = StringAt(e.data, "PlayFabId");
    // The ticket is replaced only after all checks have passed, so a failed login leaves the
    // earlier one in place.
    if (!session || session->empty() || !id) return done(Failed<LoginResult>(call, "reply lacks the session"));
    LoginResult r;
    r.playFabId = *id;
    auto created = e.data.find("NewlyCreated");
    // A missing or non-boolean flag counts as an existing account.
    r.newlyCreated = created != e.data.end() && created->is_boolean() && created->get<bool>();
    if (info.userVirtualCurrency) {
      const json* payload = ObjectAt(e.data, "InfoResultPayload");
      const json* vc = payload ? ObjectAt(*payload, "UserVirtualCurrency") : nullptr;
      r.pt = vc ? IntAt(*vc, "PT") : std::nullopt;
      r.sr = vc ? IntAt(*vc, "SR") : std::nullopt;
      // This tests presence, not amount: a balance of 0 passes, while a missing currency fails the
      // whole login. If currencies were not requested, both stay empty and nothing is checked.
      if (!r.pt || !r.sr) return done(Failed<LoginResult>(call, "reply lacks the virtual currencies PT and SR"));
    }
    *ticket = *session;
    ServerText::HoldSecret(*ticket);
    // The ticket is stored by now, so `done` can start an authenticated call at once.
    done(r);
  });
}

void AccountClient::GetAccountInfo(std::function<void(const AccountInfoResult&)> done) {
  Post("GetAccountInfo", "{}", [done = std::move(done)](const Envelope& e) {
    const char* call = "GetAccountInfo";
    if (!e.ok) return done(Failed<AccountInfoResult>(call, e.report));
    const json* account = ObjectAt(e.data, "AccountInfo");
    if (!account) return done(Failed<AccountInfoResult>(call, "reply lacks AccountInfo"));
    AccountInfoResult r;
    if (const json* title = ObjectAt(*account, "TitleInfo")) {
      auto name = StringAt(*title, "DisplayName");
      // An account without a title record or a name is still a success, with `displayName` left at
      // its default.
      if (name && !name->empty()) r.displayName = *name;
    }
    done(r);
  });
}

void AccountClient::UpdateUserTitleDisplayName(const std::string& name, std::function<void(const AccountError&)> done) {
  Post("UpdateUserTitleDisplayName", json{{"DisplayName", name}}.dump(), [done = std::move(done)](const Envelope& e) {
    if (!e.ok) return done(Fail("UpdateUserTitleDisplayName", e.report));
    done(AccountError{});
  });
}

void AccountClient::ExecuteCloudScript(const std::string& functionName, const std::string& parameterJson,
                                       bool playStreamEvent, std::function<void(const CloudScriptResult&)> done) {
  json body = {{"FunctionName", functionName}, {"GeneratePlayStreamEvent", playStreamEvent}};
  // An empty string means no parameter, and the key is left out of the body. Any other text must
  // parse to a JSON object, or the call fails at once with nothing sent.
  if (!parameterJson.empty()) {
    json p = json::parse(parameterJson, nullptr, false);
    if (!p.is_object()) {
      engine::Log::Error(std::string(kTag) + "ExecuteCloudScript " + functionName + " skipped: parameter is not a JSON object");
      return done(Failed<CloudScriptResult>("ExecuteCloudScript", "parameter is not a JSON object"));
    }
    // The parsed value is embedded, so the service receives an object and not a quoted string of
    // JSON.
    body["FunctionParameter"] = std::move(p);
  }
  Post("ExecuteCloudScript", body.dump(), [functionName, done = std::move(done)](const Envelope& e) {
    // The function name joins the label, so failures of different scripts can be told apart in the
    // log.
    std::string call = "ExecuteCloudScript " + functionName;
    if (!e.ok) return done(Failed<CloudScriptResult>(call, e.report));
    const json* result = ObjectAt(e.data, "FunctionResult");
    // Only an object counts as a result: a script that returns a number, a list or null ends here
    // as a failure.
    if (!result) return done(Failed<CloudScriptResult>(call, "reply lacks FunctionResult"));
    CloudScriptResult r;
    r.functionResultJson = result->dump();
    done(r);
  });
}

void AccountClient::UpdatePlayerStatistic(const std::string& statisticName, int value,
                                          std::function<void(const AccountError&)> done) {
  // The outer list is spelled out with json::array, while the inner braces of name and value pairs
  // become an object. For "wins" and 5 the body is
  // {"Statistics":[{"StatisticName":"wins","Value":5}]}.
  json body = {{"Statistics", json::array({{{"StatisticName", statisticName}, {"Value", value}}})}};
  Post("UpdatePlayerStatistics", body.dump(), [done = std::move(done)](const Envelope& e) {
    if (!e.ok) return done(Fail("UpdatePlayerStatistics", e.report));
    done(AccountError{});
  });
}

namespace {

// Entries without the fields relied on are dropped one by one (logged); a board that is not a list fails.
LeaderboardResult ReadBoard(const std::string& call, const json& data) {
  auto it = data.find("Leaderboard");
  if (it == data.end() || !it->is_array()) return Failed<LeaderboardResult>(call, "reply lacks Leaderboard");
  LeaderboardResult r;
  for (const json& row : *it) {
    auto position = IntAt(row, "Position");
    auto value = IntAt(row, "StatValue");
    // A negative position drops the row, but a negative value is kept. Positions come from the
    // service and are not renumbered, so a dropped row leaves a gap in them.
    if (!position || !value || *position < 0) {
      engine::Log::Warning(kTag + call + ": an entry without Position or StatValue skipped");
      continue;
    }
    LeaderboardEntry e;
    e.position = *position;
    e.statValue = *value;
    e.playFabId = StringAt(row, "PlayFabId").value_or("");
    e.displayName = StringAt(row, "DisplayName").value_or("");
    // The row's own name wins and the profile's is the fallback. If both are missing, the entry
    // stays with an empty name.
    if (e.displayName.empty())
      if (const json* profile = ObjectAt(row, "Profile")) e.displayName = StringAt(*profile, "DisplayName").value_or("");
    r.entries.push_back(std::move(e));
  }
  return r;
}

}  // namespace

void AccountClient::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                   bool showDisplayName, std::function<void(const LeaderboardResult&)> done) {
  json body = {{"StatisticName", statisticName},
               {"StartPosition", startPosition},
               {"MaxResultsCount", maxResults},
               {"ProfileConstraints", {{"ShowDisplayName", showDisplayName}}}};
  Post("GetLeaderboard", body.dump(), [done = std::move(done)](const Envelope& e) {
    if (!e.ok) return done(Failed<LeaderboardResult>("GetLeaderboard", e.report));
    done(ReadBoard("GetLeaderboard", e.data));
  });
}

void AccountClient::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                               std::function<void(const LeaderboardResult&)> done) {
  // This request has no start position and no profile constraint, but its reply goes through the
  // same ReadBoard checks as GetLeaderboard.
  json body = {{"StatisticName", statisticName}, {"MaxResultsCount", maxResults}};
  Post("GetLeaderboardAroundPlayer", body.dump(), [done = std::move(done)](const Envelope& e) {
    if (!e.ok) return done(Failed<LeaderboardResult>("GetLeaderboardAroundPlayer", e.report));
    done(ReadBoard("GetLeaderboardAroundPlayer", e.data));
  });
}

}  // namespace game
