// Every reply of the account service as the account client reads it: login, account info, the
// "getUserData" script (its record read as the payout login reads it), the two leaderboards, and the
// calls that only answer success. The input is
//   <call letter> <status letter> <reply body>
// call: L login, C login without the currencies, A account info, U getUserData, B leaderboard,
// P leaderboard around the player, N display name, S statistics; status: 2 -> 200, 4 -> 400, 5 -> 500,
// 0 -> no reply. Every input starts from a new client; a call that needs a session first logs in with a
// well-formed reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "game/online/AccountClient.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/ResponseData.h"
#include "game/online/ServerText.h"

namespace {

constexpr const char* kTicket = "fuzz-session-ticket-0001";
constexpr const char* kDevice = "fuzz-device-id-0001";
const std::string kLoginReply = std::string(R"({"code":200,"status":"OK","data":{"SessionTicket":")") + kTicket +
                                R"(","PlayFabId":"F00D","InfoResultPayload":{"UserVirtualCurrency":{"PT":1,"SR":2}}})" "}";

engine::WebResponse g_reply;
bool g_loggingIn = false;

engine::WebResponse Answer(const engine::WebRequest&) {
  if (g_loggingIn) {
    engine::WebResponse ok;
    ok.status = 200;
    ok.body = kLoginReply;
    return ok;
  }
  return g_reply;
}

// A server's text must reach the report only in its log-safe form: no held secret, nothing unprintable.
void CheckReport(const game::AccountError& e) {
  fuzz::Check(e.ok == e.report.empty(), "a call fails exactly when it has a report", e.report);
  fuzz::Check(e.report.find(kTicket) == std::string::npos, "the session ticket stays out of a report", e.report);
  fuzz::Check(e.report.find(kDevice) == std::string::npos, "the device id stays out of a report", e.report);
  for (unsigned char c : e.report) fuzz::Check(c >= 0x20 && c < 0x7f, "a report is printable", e.report);
}

void Pump(int& calls) {
  engine::WebRequests::PumpCompletions();
  fuzz::Check(calls == 1, "a call answers exactly once");
  calls = 0;
}

void ReadUserData(const game::CloudScriptResult& r) {
  // As the payout login reads it: a result record whose data is a record with an email and a gamertag.
  auto d = game::ResponseData::Parse(r.functionResultJson, "[fuzz]");
  if (!d) return;
  const auto data = nlohmann::json::parse(d->dataJson, nullptr, false);
  if (data.is_object()) {
    auto email = data.find("email");
    if (email != data.end() && email->is_string()) game::ServerText::ForLog(email->get<std::string>());
  }
  game::ServerText::ForLog(d->data.substr(0, d->data.find(':')));
}

void ReadBoard(const game::LeaderboardResult& r) {
  for (const auto& e : r.entries) {
    fuzz::Check(e.position >= 0, "a board entry has a place");
    game::LeaderboardManager::RankText(e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  engine::WebRequests::SetTransport(Answer);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  if (size < 2) return 0;
  game::ServerText::ReleaseAllForTests();
  engine::WebRequests::PumpCompletions();  // nothing of the last input is left to run
  const char call = char(data[0]);
  g_reply = engine::WebResponse{};
  switch (char(data[1])) {
    case '2': g_reply.status = 200; break;
    case '4': g_reply.status = 400; g_reply.error = "HTTP 400"; break;
    case '5': g_reply.status = 500; g_reply.error = "HTTP 500"; break;
    default: g_reply.error = "could not connect"; break;
  }
  g_reply.body.assign(reinterpret_cast<const char*>(data) + 2, size - 2);

  game::AccountClient client("https://account.invalid/", "F1");
  int calls = 0;
  const bool login = call == 'L' || call == 'C';
  if (!login) {
    g_loggingIn = true;
    client.LoginWithCustomID(kDevice, true, {}, [&](const game::LoginResult& r) {
      ++calls;
      fuzz::Check(r.ok, "the well-formed login succeeds", r.report);
    });
    Pump(calls);
    g_loggingIn = false;
  }
  switch (call) {
    case 'L':
    case 'C': {
      const bool currencies = call == 'L';
      client.LoginWithCustomID(kDevice, true, {currencies, currencies}, [&](const game::LoginResult& r) {
        ++calls;
        CheckReport(r);
        if (r.ok && currencies) fuzz::Check(r.pt && r.sr, "a login asked for currencies has both");
      });
      Pump(calls);
      break;
    }
    case 'A':
      client.GetAccountInfo([&](const game::AccountInfoResult& r) {
        ++calls;
        CheckReport(r);
        fuzz::Check(!r.displayName || !r.displayName->empty(), "a display name is absent or not empty");
      });
      Pump(calls);
      break;
    case 'U':
      client.ExecuteCloudScript("getUserData", R"({"code":"x"})", false, [&](const game::CloudScriptResult& r) {
        ++calls;
        CheckReport(r);
        if (r.ok) {
          fuzz::Check(nlohmann::json::accept(r.functionResultJson), "a script result is JSON", r.functionResultJson);
          ReadUserData(r);
        }
      });
      Pump(calls);
      break;
    case 'B':
      client.GetLeaderboard("Score", 0, 10, true, [&](const game::LeaderboardResult& r) {
        ++calls;
        CheckReport(r);
        ReadBoard(r);
      });
      Pump(calls);
      break;
    case 'P':
      client.GetLeaderboardAroundPlayer("Score", 1, [&](const game::LeaderboardResult& r) {
        ++calls;
        CheckReport(r);
        ReadBoard(r);
      });
      Pump(calls);
      break;
    case 'N':
      client.UpdateUserTitleDisplayName("name", [&](const game::AccountError& r) {
        ++calls;
        CheckReport(r);
      });
      Pump(calls);
      break;
    case 'S':
      client.UpdatePlayerStatistic("Score", 3, [&](const game::AccountError& r) {
        ++calls;
        CheckReport(r);
      });
      Pump(calls);
      break;
    default: break;
  }
  return 0;
}
