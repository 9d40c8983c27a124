// Replies that are not JSON, lack fields or carry wrong types: logged, and nothing changes.
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/net/Url.h"
#include "engine/ui/Text.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

// A plain loopback server answering each account call and the world time with a body a test sets.
class ScriptedServer {
 public:
  // A marker, not a body: the account handler compares the scripted reply with it and builds an
  // error from the request instead. The world time handler does not look for it.
  static constexpr const char* kEcho = "<echo the request>";

  // Handlers are registered and the port is bound before the thread starts, and the constructor
  // returns only once the server runs, so Url() can be used at once. The handlers capture `this`
  // and run on the server's threads.
  ScriptedServer() {
    // The last part of the path is the key of the scripted reply. Cloud script calls all share one
    // path, so the function name is added, giving keys such as "ExecuteCloudScript:getPoints".
    server_.Post(R"(/Client/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string key = req.matches[1];
      if (key == "ExecuteCloudScript") {
        // Parsing without exceptions: a malformed body gives a value that is not an object, and
        // the key stays plain "ExecuteCloudScript".
        json body = json::parse(req.body, nullptr, false);
        if (body.is_object() && body.contains("FunctionName") && body["FunctionName"].is_string())
          key += ":" + body["FunctionName"].get<std::string>();
      }
      std::string reply = Reply(key);
      if (reply == kEcho) {
        // A service that quotes the whole request back in its error message.
        json error = {{"name", "InvalidRequest"},
                      {"message", "bad request: X-Authorization=" + req.get_header_value("X-Authorization") +
                                      " body=" + req.body}};
        res.status = 400;
        reply = json({{"code", 400}, {"status", "BadRequest"}, {"error", error}}).dump();
      }
      // The type is JSON even for bodies that are not, so the client has to find out by parsing.
      res.set_content(reply, "application/json");
    });
    server_.Get("/api/ip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(Reply("time"), "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    // Stopping ends the listen call, which lets the join return. The thread must be joined before
    // it is destroyed, or std::terminate is called.
    server_.stop();
    thread_.join();
  }
  void Set(const std::string& key, const std::string& body) {
    // Tests change replies between calls while the server's threads may be reading them.
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[key] = body;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::string Reply(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = replies_.find(key);
    // A call with no scripted reply gets a success with empty data, so it carries no
    // FunctionResult either. The text is returned as a copy, so it outlives the lock.
    return it == replies_.end() ? R"({"code":200,"status":"OK","data":{}})" : it->second;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> replies_;
};

std::string Data(const json& data) { return json({{"code", 200}, {"status", "OK"}, {"data", data}}).dump(); }
// A script's own answer sits one level deeper, under data.FunctionResult. The function name is a
// fixed "x" whichever function was called.
std::string ScriptReply(const json& result) { return Data({{"FunctionName", "x"}, {"FunctionResult", result}}); }

// The complete login the broken ones are copied from. PT ends up in Totalsats and SR in
// satsRedeemed, so an account that logs in with it starts at 5 and 3.
const json kGoodLogin = {{"PlayFabId", "P1"},
                         {"SessionTicket", "T1"},
                         {"InfoResultPayload", {{"UserVirtualCurrency", {{"PT", 5}, {"SR", 3}}}}}};

class HostileRepliesTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    engine::Settings::Set("online.account.url", fake.Url());
    engine::Settings::Set("online.worldTime.url", fake.Url());
  }
  // A member, so it is already listening when SetUp asks for its address.
  ScriptedServer fake;
};

TEST_F(HostileRepliesTest, BrokenLoginRepliesLeaveTheAccountLoggedOut) {
  json noTicket = kGoodLogin;
  noTicket.erase("SessionTicket");
  json stringCurrency = kGoodLogin;
  stringCurrency["InfoResultPayload"]["UserVirtualCurrency"]["PT"] = "5";
  json floatCurrency = kGoodLogin;
  floatCurrency["InfoResultPayload"]["UserVirtualCurrency"]["SR"] = 2.5;
  json noCurrency = kGoodLogin;
  noCurrency.erase("InfoResultPayload");
  // The damage moves inward: not JSON, JSON of the wrong shape, no data, data that is text, then
  // one field missing or of the wrong type. A wrong balance fails the whole login, so the 3 that
  // arrives beside a PT of "5" must not be taken over.
  const std::string bodies[] = {"not json", "[1,2]", R"({"code":200})", Data("text"), Data(noTicket),
                                Data(stringCurrency), Data(floatCurrency), Data(noCurrency)};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    // Scripted before the frames run, because the controller sends its login by itself.
    fake.Set("LoginWithCustomID", body);
    auto* c = Account();
    // A new capture for each body, so the message must come from this login and not from an
    // earlier round.
    engine::LogCapture log;
    ASSERT_TRUE(Until([&] { return c->loginFailed; }));
    EXPECT_FALSE(c->IsLoggedIn());
    EXPECT_EQ(c->Totalsats, 0);
    EXPECT_EQ(c->satsRedeemed, 0);
    EXPECT_TRUE(log.Contains("Failed to log in to PlayFab. Error: "));
    engine::Destroy(c);
    // Lets the destroyed controller go before the next round adds its own to the same object.
    h.Frames(1);
  }
}

TEST_F(HostileRepliesTest, BrokenScriptResultsChangeNothing) {
  fake.Set("LoginWithCustomID", Data(kGoodLogin));
  // Must be in place before the login, as this script runs while LoggedInAccount settles.
  fake.Set("ExecuteCloudScript:hasDayPassed", ScriptReply({{"type", "hasDayPassed"}, {"success", "yes"}, {"data", ""}}));
  auto* c = LoggedInAccount();
  ASSERT_EQ(c->Totalsats, 5);
  EXPECT_EQ(c->satsRedeemed, 3);  // a "success" that is not a bool did not reset it
  // Points must come as text holding a whole number in range, with the right type and a true
  // success. Reading only the leading digits would turn "12x" into 12, and 99999999999 does not
  // fit in 32 bits.
  const json results[] = {json("12"),
                          json::array(),
                          {{"type", "getPoints"}, {"success", true}, {"data", "12x"}},
                          {{"type", "getPoints"}, {"success", true}, {"data", 12}},
                          {{"type", "getPoints"}, {"success", true}, {"data", "-4"}},
                          {{"type", "getPoints"}, {"success", true}, {"data", "99999999999"}},
                          {{"type", 7}, {"success", true}, {"data", "12"}},
                          {{"type", "getPoints"}, {"data", "12"}}};
  for (const json& r : results) {
    SCOPED_TRACE(r.dump());
    fake.Set("ExecuteCloudScript:getPoints", ScriptReply(r));
    c->GetPoint();
    Settle();
    EXPECT_EQ(c->Totalsats, 5);
  }
  fake.Set("ExecuteCloudScript:getPoints", R"({"code":200,"status":"OK","data":{"FunctionResult":"text"}})");
  c->GetPoint();
  Settle();
  EXPECT_EQ(c->Totalsats, 5);
  // A sane answer still goes through.
  fake.Set("ExecuteCloudScript:getPoints", ScriptReply({{"type", "getPoints"}, {"success", true}, {"data", "12"}}));
  c->GetPoint();
  Settle();
  // Shows that GetPoint really asks and applies answers; without it the checks for an unchanged 5
  // would also pass if the call did nothing.
  EXPECT_EQ(c->Totalsats, 12);
}

TEST_F(HostileRepliesTest, BrokenWithdrawAnswersLeaveTheBarAlone) {
  fake.Set("LoginWithCustomID", Data(kGoodLogin));
  auto* c = LoggedInAccount();
  // Set by hand to skip the payout sign-in, which this test is not about.
  Payout()->LoggedIn = true;
  c->OpenWithdrawPanel();
  fake.Set("ExecuteCloudScript:withdraw", "<html>oops</html>");
  c->WithdrawAll();
  Settle();
  // The 3 is the SR balance from the login, still unchanged.
  EXPECT_EQ(c->fillText, "3/200");
  EXPECT_EQ(c->totalSatoshiRedeemed, 3);
  // The failed call did not leave the button stuck: the next answer is handled.
  fake.Set("ExecuteCloudScript:withdraw", ScriptReply({{"type", "withdraw"}, {"success", true}, {"data", "ok"}}));
  c->WithdrawAll();
  Settle();
  // The 5 points of the login are added to the 3 redeemed before.
  EXPECT_EQ(c->totalSatoshiRedeemed, 8);
  EXPECT_EQ(c->notice, "ok");
}

TEST_F(HostileRepliesTest, BrokenPayoutUserDataLinksNothing) {
  fake.Set("LoginWithCustomID", Data(kGoodLogin));
  // The exchange waits for a logged-in account, so without this the scripted answers would not be
  // requested.
  LoggedInAccount();
  auto* zbd = Payout();
  // In turn: data that is text, no gamertag, an email that is a number, and complete data with
  // success false.
  const json results[] = {{{"type", "getUserData"}, {"success", true}, {"data", "text"}},
                          {{"type", "getUserData"}, {"success", true}, {"data", {{"email", "e"}}}},
                          {{"type", "getUserData"}, {"success", true}, {"data", {{"email", 1}, {"gamertag", "g"}}}},
                          {{"type", "getUserData"}, {"success", false}, {"data", {{"email", "e"}, {"gamertag", "g"}}}}};
  for (const json& r : results) {
    SCOPED_TRACE(r.dump());
    fake.Set("ExecuteCloudScript:getUserData", ScriptReply(r));
    zbd->StartLogin();
    // Each StartLogin makes a new state. The link has to carry the current one, or it would be
    // refused before the scripted answer mattered.
    std::string state = prefs().GetString("state");
    zbd->OnDeepLink(std::string(kRedirect) + "?code=c&state=" + state);
    Settle();
    EXPECT_FALSE(zbd->LoggedIn);
    EXPECT_TRUE(zbd->zbdTag.empty());
  }
}

TEST_F(HostileRepliesTest, APayoutReturnOutlivesAFailedAccountLogin) {
  // The failure is only in the body; the fake still sends HTTP status 200.
  fake.Set("LoginWithCustomID", R"({"code":503,"status":"ServiceUnavailable","error":{"name":"Down","message":"x"}})");
  auto* c = Account();
  ASSERT_TRUE(Until([&] { return c->loginFailed; }));
  auto* zbd = Payout();
  zbd->StartLogin();
  zbd->OnDeepLink(std::string(kRedirect) + "?code=code-after-failure&state=" + prefs().GetString("state"));
  Settle();
  // The link is held rather than refused, and the verifier stays stored because the later exchange
  // needs it.
  EXPECT_TRUE(zbd->WaitingForAccount());
  EXPECT_TRUE(prefs().HasKey("verifier"));

  fake.Set("LoginWithCustomID", Data(kGoodLogin));
  fake.Set("ExecuteCloudScript:getUserData",
           ScriptReply({{"type", "getUserData"}, {"success", true}, {"data", {{"email", "e@x"}, {"gamertag", "g"}}}}));
  // Both replies are replaced before this, since the held code is exchanged as soon as the account
  // is in. The link is not delivered a second time.
  c->RetryLogin();
  ASSERT_TRUE(Until([&] { return zbd->LoggedIn; }));
  EXPECT_EQ(zbd->zbdTag, "g");
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_FALSE(prefs().HasKey("state"));
}

TEST_F(HostileRepliesTest, BrokenLeaderboardRowsAreSkipped) {
  fake.Set("LoginWithCustomID", Data(kGoodLogin));
  auto* c = LoggedInAccount();
  (void)c;
  auto* board = engine::GameObject::Create("Board")->AddComponent<game::LeaderboardManager>();
  // The list itself has the wrong type here, so the load as a whole fails.
  fake.Set("GetLeaderboard", Data({{"Leaderboard", "none"}}));
  board->Load();
  Settle();
  EXPECT_FALSE(board->loaded);
  // Position and StatValue must be whole numbers, so the second, third and fourth rows are
  // dropped. A wrong DisplayName costs only the name, which leaves the first and last rows.
  fake.Set("GetLeaderboard", Data({{"Leaderboard",
                                    {{{"Position", 0}, {"StatValue", 9}, {"DisplayName", "A"}},
                                     {{"Position", "1"}, {"StatValue", 8}},
                                     {{"Position", 2}, {"StatValue", 7.5}},
                                     {{"StatValue", 6}},
                                     {{"Position", 4}, {"StatValue", 5}, {"DisplayName", 3}}}}}));
  board->Load();
  Settle();
  ASSERT_TRUE(board->loaded);
  // An ASSERT, because the lines below index both entries.
  ASSERT_EQ(board->entries.size(), 2u);
  EXPECT_EQ(board->entries[0].displayName, "A");
  // The position is the one from the reply, not the row's place among those kept.
  EXPECT_EQ(board->entries[1].position, 4);
  EXPECT_EQ(board->entries[1].displayName, "");
}

TEST_F(HostileRepliesTest, BrokenWorldTimeKeepsThePreviousTime) {
  // Not JSON, a number for the text, a date without time, another field's name, and a time without
  // a zone.
  const std::string bodies[] = {"nope", R"({"datetime": 5})", R"({"datetime": "2026-12-23"})",
                                R"({"utc_datetime": "2026-12-23T02:44:52Z"})", R"({"datetime": "2026-12-23T02:44:52"})"};
  auto* t = Services()->AddComponent<game::TimeManger>();
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    fake.Set("time", body);
    t->getMyTime();
    Settle();
    EXPECT_FALSE(t->HasServerTime());
    // The value from before the first successful fetch, so not even part of a broken reply was
    // stored.
    EXPECT_EQ(t->_timeData, "01/01/0001 00:00:00");
  }
  fake.Set("time", R"({"datetime": "2026-12-23T02:44:52.123+00:00"})");
  t->getMyTime();
  Settle();
  // The fraction is dropped. The text matches the UTC time because the fixture sets the time zone
  // to UTC.
  EXPECT_EQ(t->_timeData, "12/23/2026 02:44:52");
}

TEST_F(HostileRepliesTest, ServerTextsReachTheLogWithoutTheClientsSecrets) {
  // Kept for the whole test, so the scan at the end covers every step.
  engine::LogCapture log;
  // The login itself echoed: the device id is in its body.
  fake.Set("LoginWithCustomID", ScriptedServer::kEcho);
  auto* c = Account();
  ASSERT_TRUE(Until([&] { return c->loginFailed; }));
  engine::Destroy(c);
  // The failed controller is gone before LoggedInAccount adds a new one, which logs in with the
  // new reply.
  h.Frames(1);

  json login = kGoodLogin;
  // Contains characters that URL escaping changes, so the raw and the escaped form differ and the
  // scan looks for both.
  const std::string ticket = "9F3A5E0C2B71D4E8-ticket/of+the=session";
  login["SessionTicket"] = ticket;
  fake.Set("LoginWithCustomID", Data(login));
  c = LoggedInAccount();
  auto* zbd = Payout();
  // The code exchange echoed: ticket, verifier and code are in the request.
  fake.Set("ExecuteCloudScript:getUserData", ScriptedServer::kEcho);
  zbd->StartLogin();
  // Read before the link is handled, because a finished exchange removes both keys.
  const std::string verifier = prefs().GetString("verifier"), state = prefs().GetString("state");
  const std::string code = "AUTHCODE-7d1c9e44b0a2";
  zbd->OnDeepLink(std::string(kRedirect) + "?code=" + code + "&state=" + state);
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
  // The service's message is still logged, with only the ticket's value replaced.
  EXPECT_TRUE(log.Contains("getUserData failed: InvalidRequest: bad request: X-Authorization=<redacted>"));

  // A long message with a forged log line in it: cut and escaped.
  fake.Set("ExecuteCloudScript:getPoints",
           json({{"code", 500},
                 {"status", "Error"},
                 {"error", {{"name", "Boom"}, {"message", "first\n[PlayfabGameController] forged\x1b[31m" +
                                                             std::string(5000, 'z')}}}})
               .dump());
  c->GetPoint();
  Settle();

  // These two make sure the messages reached the log; on an empty log the scan below would pass
  // without proving anything.
  ASSERT_TRUE(log.Contains("Failed to log in to PlayFab. Error: InvalidRequest"));
  // The line break and the escape character appear as the visible texts \n and \x1b, so the forged
  // part stays inside its own line.
  ASSERT_TRUE(log.Contains("Boom: first\\n[PlayfabGameController] forged\\x1b[31mzzz"));
  for (const auto& line : log.Lines()) {
    for (const std::string& secret : {ticket, engine::Url::Escape(ticket), verifier, state, code,
                                      engine::Device::DeviceId()})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
    // The message held 5000 of them; a single line may show at most 200 in a row.
    EXPECT_EQ(line.text.find(std::string(201, 'z')), std::string::npos);
  }
}

}  // namespace
}  // namespace onlinetest
