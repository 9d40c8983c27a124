/*
 * Registers the JSON calls under /Client/ on an HTTP server and answers them from the shared store
 * and clock. A request takes one path: the session ticket, where needed, becomes an account id,
 * the body becomes a JSON object, a handler turns the two into a Reply, and the wrapper sends that
 * as a success or an error envelope. ExecuteCloudScript is a second dispatch inside the first, by
 * FunctionName; a known function that refuses still replies 200, with success false in its result.
 * Points added through it also raise the leaderboard statistic.
 */
#include "tools/devservers/AccountService.h"

#include <functional>

#include "tools/devservers/ApiReply.h"
#include "tools/devservers/DevClock.h"
#include "tools/devservers/DevStore.h"
#include "tools/devservers/PayoutService.h"

using nlohmann::json;

namespace tools {

namespace {

// A reply a call handler builds: data, or an error for the envelope.
struct Reply {
  // 200 marks the data case: the route wrapper then sends data and ignores both error strings.
  // With another value it sends the strings and drops data.
  int status = 200;
  std::string errorName, errorText;
  json data = json::object();

  static Reply Error(int status, std::string name, std::string text) {
    Reply r;
    r.status = status;
    r.errorName = std::move(name);
    r.errorText = std::move(text);
    return r;
  }
  static Reply Data(json data) {
    Reply r;
    r.data = std::move(data);
    return r;
  }
};

Reply BadParams(const std::string& text) { return Reply::Error(400, "InvalidParams", text); }

// An integer field (a JSON integer, not a float or a string).
std::optional<int64_t> IntField(const json& obj, const char* name) {
  // Giving nullopt for a non-object lets callers pass unchecked values straight in, such as an
  // element of Statistics or a null FunctionParameter.
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::optional<std::string> StringField(const json& obj, const char* name) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// True only for a JSON true at obj[name] (a string "yes" or a number is not true).
bool TrueField(const json& obj, const char* name) {
  if (!obj.is_object()) return false;
  auto it = obj.find(name);
  return it != obj.end() && it->is_boolean() && it->get<bool>();
}

bool ShowDisplayName(const json& body) {
  auto it = body.find("ProfileConstraints");
  return it != body.end() && TrueField(*it, "ShowDisplayName");
}

json ScriptResult(const std::string& type, bool success, json data) {
  return {{"type", type}, {"success", success}, {"data", std::move(data)}};
}

// A nameless account gets no DisplayName key, rather than an empty string. With showName, Profile
// is present even when there is no name to put in it.
json EntryJson(const DevLeaderboardRow& row, bool showName) {
  json e = {{"PlayFabId", row.playfabId}, {"StatValue", row.value}, {"Position", row.position}};
  if (!row.displayName.empty()) e["DisplayName"] = row.displayName;
  if (showName) {
    json profile = {{"PlayerId", row.playfabId}};
    if (!row.displayName.empty()) profile["DisplayName"] = row.displayName;
    e["Profile"] = profile;
  }
  return e;
}

}  // namespace

AccountService::AccountService(DevStore& store, DevClock& clock, PayoutService& payout, AccountServiceOptions options)
    : store_(store), clock_(clock), payout_(payout), options_(std::move(options)) {}

void AccountService::Register(httplib::Server& server) {
  using Handler = std::function<Reply(const json& body, const std::string& playfabId)>;
  // The lambda borrows server only while Register runs. The callback stored in the server holds
  // its own copy of handler and a plain this pointer, so the service must outlive the server's
  // request handling.
  auto route = [this, &server](const std::string& call, bool needsTicket, Handler handler) {
    server.Post("/Client/" + call, [this, needsTicket, handler](const httplib::Request& req, httplib::Response& res) {
      std::string playfabId;
      if (needsTicket) {
        // The ticket is checked before the body is parsed, so a request without a session gets 401
        // even when its body is malformed. The id comes from the session, not from the body.
        auto id = store_.SessionAccount(req.get_header_value("X-Authorization"));
        if (!id) {
          ApiReply::Fail(res, 401, "NotAuthenticated", "A valid session ticket is required in X-Authorization.");
          return;
        }
        playfabId = *id;
      }
      auto body = ApiReply::ObjectBody(req, res);
      if (!body) return;
      Reply r = handler(*body, playfabId);
      if (r.status == 200)
        ApiReply::Ok(res, r.data);
      else
        ApiReply::Fail(res, r.status, r.errorName, r.errorText);
    });
  };

  route("LoginWithCustomID", false, [this](const json& body, const std::string&) {
    auto title = StringField(body, "TitleId");
    if (!title || *title != options_.titleId) return Reply::Error(400, "InvalidTitleId", "Unknown TitleId.");
    auto customId = StringField(body, "CustomId");
    if (!customId || customId->empty() || customId->size() > 100) return BadParams("CustomId is required.");
    bool create = TrueField(body, "CreateAccount");
    auto account = store_.AccountByCustomId(*customId);
    bool created = false;
    if (!account) {
      if (!create) return Reply::Error(400, "AccountNotFound", "No account has that CustomId.");
      account = store_.CreateAccount(*customId, clock_.UnixSeconds(), clock_.Day());
      created = true;
    }
    json data = {{"PlayFabId", account->playfabId},
                 {"SessionTicket", store_.NewSession(account->playfabId)},
                 {"NewlyCreated", created}};
    json payload = json::object();
    const json info = body.contains("InfoRequestParameters") ? body["InfoRequestParameters"] : json::object();
    // PT is the stored balance, but SR depends on the day: a total of 150 stored for day 20000
    // shows as 150 on that day and as 0 on day 20001, with no write to the store.
    if (TrueField(info, "GetUserVirtualCurrency"))
      payload["UserVirtualCurrency"] = {{"PT", account->points}, {"SR", account->RedeemedOn(clock_.Day())}};
    if (TrueField(info, "GetUserAccountInfo")) {
      json titleInfo = json::object();
      if (account->displayName) titleInfo["DisplayName"] = *account->displayName;
      payload["AccountInfo"] = {{"PlayFabId", account->playfabId}, {"TitleInfo", titleInfo}};
    }
    data["InfoResultPayload"] = payload;
    return Reply::Data(data);
  });

  route("GetAccountInfo", true, [this](const json&, const std::string& id) {
    auto a = store_.Account(id);
    if (!a) return Reply::Error(404, "AccountNotFound", "The account is gone.");
    json titleInfo = {{"Created", a->created}};
    if (a->displayName) titleInfo["DisplayName"] = *a->displayName;
    return Reply::Data({{"AccountInfo",
                         {{"PlayFabId", a->playfabId},
                          {"Created", a->created},
                          {"TitleInfo", titleInfo},
                          {"CustomIdInfo", {{"CustomId", a->customId}}}}}});
  });

  route("UpdateUserTitleDisplayName", true, [this](const json& body, const std::string& id) {
    auto name = StringField(body, "DisplayName");
    if (!name || name->size() < 3 || name->size() > 25) return BadParams("DisplayName must have 3 to 25 characters.");
    if (!store_.SetDisplayName(id, *name)) return Reply::Error(400, "NameNotAvailable", "Name not available.");
    return Reply::Data({{"DisplayName", *name}});
  });

  route("UpdatePlayerStatistics", true, [this](const json& body, const std::string& id) {
    auto it = body.find("Statistics");
    if (it == body.end() || !it->is_array() || it->empty() || it->size() > 25)
      return BadParams("Statistics must list 1 to 25 updates.");
    // Checks the whole list before storing anything, so one bad entry at the end rejects the
    // request without half of it applied.
    for (const json& s : *it) {
      auto name = StringField(s, "StatisticName");
      if (!name || name->empty() || !IntField(s, "Value")) return BadParams("Each update needs StatisticName and an integer Value.");
    }
    // The first loop has proved both keys present with the right types; operator[] on a const JSON
    // object must not be given a missing key.
    for (const json& s : *it) store_.SetStatistic(id, s["StatisticName"].get<std::string>(), s["Value"].get<int64_t>(), clock_.UnixSeconds());
    return Reply::Data(json::object());
  });

  route("GetLeaderboard", true, [this](const json& body, const std::string&) {
    auto name = StringField(body, "StatisticName");
    if (!name || name->empty()) return BadParams("StatisticName is required.");
    // An absent field takes its default, while a present one of the wrong type becomes -1 and
    // fails the range check below: a StartPosition of "5" in quotes gives a 400, not a silent 0.
    int64_t start = body.contains("StartPosition") ? IntField(body, "StartPosition").value_or(-1) : 0;
    int64_t count = body.contains("MaxResultsCount") ? IntField(body, "MaxResultsCount").value_or(-1) : 10;
    if (start < 0 || count < 1 || count > 100) return BadParams("StartPosition >= 0 and MaxResultsCount 1..100.");
    bool showName = ShowDisplayName(body);
    json list = json::array();
    for (const auto& row : store_.Leaderboard(*name, int(start), int(count))) list.push_back(EntryJson(row, showName));
    return Reply::Data({{"Leaderboard", list}});
  });

  route("GetLeaderboardAroundPlayer", true, [this](const json& body, const std::string& id) {
    auto name = StringField(body, "StatisticName");
    if (!name || name->empty()) return BadParams("StatisticName is required.");
    int64_t count = body.contains("MaxResultsCount") ? IntField(body, "MaxResultsCount").value_or(-1) : 10;
    if (count < 1 || count > 100) return BadParams("MaxResultsCount must be 1..100.");
    bool showName = ShowDisplayName(body);
    json list = json::array();
    for (const auto& row : store_.LeaderboardAround(id, *name, int(count))) list.push_back(EntryJson(row, showName));
    return Reply::Data({{"Leaderboard", list}});
  });

  route("ExecuteCloudScript", true, [this](const json& body, const std::string& id) {
    auto function = StringField(body, "FunctionName");
    if (!function || function->empty()) return BadParams("FunctionName is required.");
    // A missing parameter counts as an empty object and null is let through, since functions such
    // as getPoints need none. addPoint then finds no amount and answers "Invalid amount."
    const json params = body.contains("FunctionParameter") ? body["FunctionParameter"] : json::object();
    if (!params.is_object() && !params.is_null()) return BadParams("FunctionParameter must be an object.");
    // Read once, so that one request works with a single day number even if midnight passes while
    // it runs.
    const int64_t today = clock_.Day();
    json result;
    const std::string& f = *function;

    if (f == "hasDayPassed") {
      // The question also performs the reset: the first call on a new day rolls the stored total
      // and gives true, and a repeat that day gives false, as does setsatRedeemed after it.
      bool rolled = store_.RollDay(id, today);
      result = ScriptResult(f, rolled, rolled ? "A new day has begun." : "Come back after 00:00 UTC.");
    } else if (f == "setsatRedeemed") {
      // Only a new day resets the total; before that the call changes nothing.
      bool rolled = store_.RollDay(id, today);
      result = ScriptResult(f, rolled, rolled ? "The day's total was reset." : "A day has not passed yet.");
    } else if (f == "addPoint") {
      auto amount = IntField(params, "amount");
      // The upper bound is inclusive: with the default limit, 1000 is added, while 1001, 0 or -5
      // is refused before the store is touched.
      if (!amount || *amount <= 0 || *amount > options_.maxPointsPerCall) {
        result = ScriptResult(f, false, "Invalid amount.");
      } else {
        bool ok = store_.AddPoints(id, *amount);
        // The score follows only when the balance took the points, so a failed add leaves the
        // leaderboard unchanged.
        if (ok) AddToScore(id, *amount);
        auto a = store_.Account(id);
        result = ScriptResult(f, ok, a ? std::to_string(a->points) : std::string("Account not found."));
      }
    } else if (f == "getPoints") {
      auto a = store_.Account(id);
      result = a ? ScriptResult(f, true, std::to_string(a->points)) : ScriptResult(f, false, "Account not found.");
    } else if (f == "getsatRedeemed") {
      auto a = store_.Account(id);
      result = a ? ScriptResult(f, true, std::to_string(a->RedeemedOn(today)))
                 : ScriptResult(f, false, "Account not found.");
    } else if (f == "withdraw") {
      auto amount = IntField(params, "amount");
      // A missing amount keeps the default type "withdraw" and success false. Otherwise the store
      // fills these in, and type can come back as "hasDayPassed", so the reply uses w.type instead
      // of f. With an allowance of 200, 150 already taken today and a balance of 500, a request
      // for 100 yields 50.
      DevWithdrawal w;
      if (!amount)
        w.message = "Invalid amount.";
      else
        w = store_.Withdraw(id, *amount, today, options_.dailyAllowance);
      result = ScriptResult(w.type, w.success, w.message);
    } else if (f == "UpdateHighScore") {
      auto amount = IntField(params, "amount");
      if (!amount || *amount < 0) {
        result = ScriptResult(f, false, "Invalid amount.");
      } else {
        store_.SetHighScore(id, *amount);
        auto a = store_.Account(id);
        result = ScriptResult(f, true, std::to_string(a ? a->highScore : *amount));
      }
    } else if (f == "getUserData") {
      // A missing or non-string field becomes an empty string, leaving Exchange to judge the
      // request. The values are matched by position, so swapping two would still compile.
      PayoutTokenRequest t{StringField(params, "client_id").value_or(""), StringField(params, "code_verifier").value_or(""),
                           StringField(params, "grant_type").value_or(""), StringField(params, "redirect_uri").value_or(""),
                           StringField(params, "code").value_or("")};
      std::string token, errorName, errorText;
      auto user = payout_.Exchange(t, &token, &errorName, &errorText);
      if (!user) {
        result = ScriptResult(f, false, errorName + ": " + errorText);
      } else {
        store_.LinkPayout(id, user->gamertag, user->email);
        result = ScriptResult(f, true, {{"email", user->email}, {"gamertag", user->gamertag}});
      }
    } else {
      return Reply::Error(400, "CloudScriptNotFound", "No cloud script function has that name.");
    }
    return Reply::Data({{"FunctionName", f}, {"FunctionResult", result}, {"Revision", 1}, {"Logs", json::array()}});
  });
}

// The read and the write are two store calls, each locked on its own. Without a lock around both,
// adds of 10 and 20 to a score of 30 could each read 30 and leave 40 or 50 instead of 60.
void AccountService::AddToScore(const std::string& id, int64_t amount) {
  // The leaderboard ranks the points an account has earned: withdrawals spend the balance, not the score.
  std::lock_guard lock(scoreMutex_);
  // Stays 0 when the one-row window does not hold this id, so an account's first points start its
  // score. From 30, an amount of 20 stores 50.
  int64_t earned = 0;
  for (const DevLeaderboardRow& r : store_.LeaderboardAround(id, kScoreStatistic, 1))
    if (r.playfabId == id) earned = r.value;
  store_.SetStatistic(id, kScoreStatistic, earned + amount, clock_.UnixSeconds());
}

}  // namespace tools
