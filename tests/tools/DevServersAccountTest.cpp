// The account stand-in: login and session tickets, names, points, the withdrawal rules and the day
// boundary, leaderboards, and state kept across a restart.
#include <thread>

#include "DevServersFixture.h"

namespace devtest {
namespace {

using AccountTest = DevServersTest;

// Sends requests to the running dev servers and checks the replies, from login through names,
// points and withdrawals to leaderboards. A login yields a session ticket and a player id; the
// ticket goes with later calls, and the id lets a test write balances straight into the server's
// store. Withdrawals also need a linked payout account, so tests that expect one to succeed call
// Link first. Days pass only when a test moves the servers' clock, which lets the daily allowance
// be checked without waiting.
TEST_F(AccountTest, LoginCreatesAnAccountAndReadsBothCurrencies) {
  json login = {{"TitleId", "PT000"},
                {"CustomId", "device-1"},
                {"CreateAccount", true},
                {"InfoRequestParameters", {{"GetUserVirtualCurrency", true}}}};
  Reply first = Call("LoginWithCustomID", login);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["code"], 200);
  EXPECT_EQ(first.body["status"], "OK");
  EXPECT_EQ(first.data()["NewlyCreated"], true);
  EXPECT_EQ(first.data()["InfoResultPayload"]["UserVirtualCurrency"], json({{"PT", 0}, {"SR", 0}}));

  // Built by hand from the first reply, so the second login can be compared with this ticket and
  // id.
  Player p{first.data()["SessionTicket"], first.data()["PlayFabId"]};
  ASSERT_EQ(Script(p, "addPoint", {{"amount", 3}})["success"], true);
  Reply again = Call("LoginWithCustomID", login);
  EXPECT_EQ(again.data()["NewlyCreated"], false);
  EXPECT_EQ(again.data()["PlayFabId"], p.playfabId);
  // The same device leads back to the same account, but a new login issues a different ticket.
  EXPECT_NE(again.data()["SessionTicket"], p.ticket);
  EXPECT_EQ(again.data()["InfoResultPayload"]["UserVirtualCurrency"]["PT"], 3);

  // Currencies only when asked for.
  login.erase("InfoRequestParameters");
  EXPECT_FALSE(Call("LoginWithCustomID", login).data()["InfoResultPayload"].contains("UserVirtualCurrency"));
}

// A missing title is refused like a wrong one, and a CustomId must be a string that is not empty.
// CreateAccount counts only as a real boolean: the text "yes" does not create the account, so the
// answer is AccountNotFound.
TEST_F(AccountTest, LoginRefusesBadRequests) {
  struct Case {
    json body;
    const char* error;
  } cases[] = {
      {{{"TitleId", "OTHER"}, {"CustomId", "d"}, {"CreateAccount", true}}, "InvalidTitleId"},
      {{{"CustomId", "d"}, {"CreateAccount", true}}, "InvalidTitleId"},
      {{{"TitleId", "PT000"}, {"CustomId", ""}, {"CreateAccount", true}}, "InvalidParams"},
      {{{"TitleId", "PT000"}, {"CustomId", 42}, {"CreateAccount", true}}, "InvalidParams"},
      {{{"TitleId", "PT000"}, {"CustomId", "unknown"}}, "AccountNotFound"},
      {{{"TitleId", "PT000"}, {"CustomId", "unknown"}, {"CreateAccount", "yes"}}, "AccountNotFound"},
  };
  for (const Case& c : cases) {
    Reply r = Call("LoginWithCustomID", c.body);
    EXPECT_EQ(r.status, 400) << c.body.dump();
    EXPECT_EQ(r.errorName(), c.error) << c.body.dump();
    EXPECT_FALSE(r.body.contains("data"));
  }
  // Posted directly because Call takes a json value and so cannot send a malformed body.
  auto raw = engine::WebRequest::PostJson(servers_->AccountUrl() + "Client/LoginWithCustomID", "not json").SendBlocking();
  EXPECT_EQ(raw.status, 400);
  EXPECT_EQ(Parse(raw).errorName(), "InvalidRequest");
}

TEST_F(AccountTest, EveryCallButLoginNeedsAValidTicket) {
  Player p = Login("device-1");
  for (const char* call : {"GetAccountInfo", "UpdateUserTitleDisplayName", "ExecuteCloudScript", "UpdatePlayerStatistics",
                           "GetLeaderboard", "GetLeaderboardAroundPlayer"}) {
    // No ticket, an invented one, and a real one with a character added; the last shows that a
    // matching beginning is not enough.
    for (const std::string& ticket : {std::string(), std::string("forged"), p.ticket + "x"}) {
      Reply r = Call(call, {{"FunctionName", "addPoint"}, {"FunctionParameter", {{"amount", 5}}}}, ticket);
      EXPECT_EQ(r.status, 401) << call;
      EXPECT_EQ(r.errorName(), "NotAuthenticated") << call;
    }
  }
  // The body sent above is a complete addPoint request for 5, so a balance of zero shows that the
  // refusal came before the script ran.
  EXPECT_EQ(Points(p), 0);
}

TEST_F(AccountTest, DisplayNamesAreUniqueAcrossAccounts) {
  Player a = Login("device-a"), b = Login("device-b");
  Reply info = Call("GetAccountInfo", json::object(), a.ticket);
  ASSERT_EQ(info.status, 200);
  // Until a name is set the key is absent, not present with an empty value.
  EXPECT_FALSE(info.data()["AccountInfo"]["TitleInfo"].contains("DisplayName"));

  EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Tower"}}, a.ticket).status, 200);
  EXPECT_EQ(Call("GetAccountInfo", json::object(), a.ticket).data()["AccountInfo"]["TitleInfo"]["DisplayName"], "Tower");

  // "tower" clashes with "Tower", so names are compared without regard to case, and the refused
  // call leaves the second account unnamed.
  Reply taken = Call("UpdateUserTitleDisplayName", {{"DisplayName", "tower"}}, b.ticket);
  EXPECT_EQ(taken.status, 400);
  EXPECT_EQ(taken.errorName(), "NameNotAvailable");
  EXPECT_FALSE(Call("GetAccountInfo", json::object(), b.ticket).data()["AccountInfo"]["TitleInfo"].contains("DisplayName"));
  // Keeping one's own name is not a clash.
  EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Tower"}}, a.ticket).status, 200);

  // Two characters are too few, 26 are too many, and a number is not converted to text.
  for (const json& bad : {json("ab"), json(std::string(26, 'x')), json(7)})
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, b.ticket).errorName(), "InvalidParams");
}

TEST_F(AccountTest, AddPointTakesOnlyPositiveWholeAmounts) {
  Player p = Login("device-1");
  json ok = Script(p, "addPoint", {{"amount", 1}});
  // `data` carries the new balance, as a string and not as a number.
  EXPECT_EQ(ok, json({{"type", "addPoint"}, {"success", true}, {"data", "1"}}));
  // The numeric string "5" is refused like the fraction, and 1001 shows that a single call also
  // has an upper limit. The balance of 1 checked below proves that none of these was applied in
  // part.
  for (const json& bad : {json(0), json(-4), json(1.5), json("5"), json(nullptr), json(1001)})
    EXPECT_EQ(Script(p, "addPoint", {{"amount", bad}})["success"], false) << bad.dump();
  EXPECT_EQ(Script(p, "addPoint", json::object())["success"], false);
  EXPECT_EQ(Points(p), 1);
  EXPECT_EQ(Script(p, "getPoints"), json({{"type", "getPoints"}, {"success", true}, {"data", "1"}}));
}

TEST_F(AccountTest, UnknownScriptsAndBadParametersAreErrors) {
  Player p = Login("device-1");
  // An unknown function is an error of the call itself, with status 400, whereas a bad amount for
  // a known script comes back as a result with `success` false.
  Reply r = Call("ExecuteCloudScript", {{"FunctionName", "grantEverything"}}, p.ticket);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.errorName(), "CloudScriptNotFound");
  EXPECT_EQ(Call("ExecuteCloudScript", {{"FunctionName", "addPoint"}, {"FunctionParameter", "[1]"}}, p.ticket).errorName(),
            "InvalidParams");
  EXPECT_EQ(Call("ExecuteCloudScript", json::object(), p.ticket).errorName(), "InvalidParams");
}

// The withdrawal cases: (balance, withdrawn today, requested) -> taken, and what the script reports.
TEST_F(AccountTest, WithdrawTakesTheBalanceWithinTheDailyAllowance) {
  // In each successful row `taken` is the smallest of the request, the balance and what is left of
  // the daily 200. For {350, 0, 350} that is min(350, 350, 200) = 200, and for {50, 170, 50} it is
  // min(50, 50, 30) = 30.
  struct Case {
    int64_t balance, withdrawn, requested;
    bool success;
    int64_t taken;
    const char* message;
  } cases[] = {
      {0, 0, 10, false, 0, "NOT ENOUGH BALANCE!"},
      {350, 0, 200, true, 200, "WITHDRAW SUCCESSFUL!"},
      {350, 0, 350, true, 200, "WITHDRAW SUCCESSFUL!"},  // a client asking for more gets the allowance
      {50, 170, 30, true, 30, "WITHDRAW SUCCESSFUL!"},
      {50, 170, 50, true, 30, "WITHDRAW SUCCESSFUL!"},
      {40, 0, 10, true, 10, "WITHDRAW SUCCESSFUL!"},     // never more than asked
      {500, 200, 10, false, 0, "limit"},
      {500, 0, 0, false, 0, "Invalid amount."},
      {500, 0, -5, false, 0, "Invalid amount."},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new device id for each case gives a new account, so no balance or daily total carries over
    // from the row before.
    Player p = Login("device-" + std::to_string(n++));
    Link(p);
    // The withdrawn total is stored with today's date, so that it counts against the current
    // allowance.
    ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, c.balance, c.withdrawn, Today()));
    json r = Script(p, "withdraw", {{"amount", c.requested}});
    std::string what = std::to_string(c.balance) + "/" + std::to_string(c.withdrawn) + "/" + std::to_string(c.requested);
    EXPECT_EQ(r["type"], "withdraw") << what;
    EXPECT_EQ(r["success"], c.success) << what;
    // Looks for a part of the text because the reply can hold more than the message, such as the
    // amount taken.
    EXPECT_NE(r["data"].get<std::string>().find(c.message), std::string::npos) << what << ": " << r["data"];
    EXPECT_EQ(Points(p), c.balance - c.taken) << what;
    EXPECT_EQ(Redeemed(p), c.withdrawn + c.taken) << what;
  }
}

TEST_F(AccountTest, WithdrawNeedsALinkedPayoutAccount) {
  Player p = Login("device-1");
  ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, 100, 0, Today()));
  // The refusal must leave the balance alone. After Link the same request takes 50 of the 100, so
  // the link was the only thing missing.
  EXPECT_EQ(Script(p, "withdraw", {{"amount", 50}}),
            json({{"type", "withdraw"}, {"success", false}, {"data", "please login with ZEBEDEE"}}));
  EXPECT_EQ(Points(p), 100);
  Link(p);
  EXPECT_EQ(Script(p, "withdraw", {{"amount", 50}})["success"], true);
  EXPECT_EQ(Points(p), 50);
}

TEST_F(AccountTest, TheServerOwnsTheDayBoundary) {
  Player p = Login("device-1");
  Link(p);
  // Starts with the allowance used up, so on the same day even a withdrawal of 10 fails despite a
  // balance of 500.
  ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, 500, 200, Today()));

  // Same day: neither script resets the total.
  EXPECT_EQ(Script(p, "hasDayPassed")["success"], false);
  EXPECT_EQ(Script(p, "setsatRedeemed")["success"], false);
  EXPECT_EQ(Redeemed(p), 200);
  EXPECT_EQ(Script(p, "withdraw", {{"amount", 10}})["success"], false);

  // The next UTC day: the withdrawal reports the new day and takes nothing until the reset.
  servers_->clock().AddSeconds(tools::DevClock::kSecondsPerDay);
  // The total already reads as zero on the new day, before any script has reset it.
  EXPECT_EQ(Redeemed(p), 0);
  // The reply's type is hasDayPassed and not withdraw, so a caller has to check the type before
  // treating `success` as a payout.
  json w = Script(p, "withdraw", {{"amount", 10}});
  EXPECT_EQ(w["type"], "hasDayPassed");
  EXPECT_EQ(w["success"], true);
  EXPECT_EQ(Points(p), 500);
  EXPECT_EQ(Script(p, "setsatRedeemed")["success"], true);
  EXPECT_EQ(Script(p, "setsatRedeemed")["success"], false);  // once per day
  // Both scripts answer to the same day change: once setsatRedeemed has used it up, hasDayPassed
  // reports nothing new.
  EXPECT_EQ(Script(p, "hasDayPassed")["success"], false);
  // The request for 300 is cut to the fresh allowance of 200, which leaves 300 of the 500.
  EXPECT_EQ(Script(p, "withdraw", {{"amount", 300}})["success"], true);
  EXPECT_EQ(Points(p), 300);
  EXPECT_EQ(Redeemed(p), 200);

  // hasDayPassed alone starts the next day too.
  servers_->clock().AddSeconds(tools::DevClock::kSecondsPerDay);
  EXPECT_EQ(Script(p, "hasDayPassed"), json({{"type", "hasDayPassed"}, {"success", true}, {"data", "A new day has begun."}}));
  EXPECT_EQ(Script(p, "hasDayPassed")["success"], false);
  // No setsatRedeemed call is needed after hasDayPassed. Of the 300 left, 200 can be taken, and a
  // find result of 0 means that the text begins with the message.
  EXPECT_EQ(Script(p, "withdraw", {{"amount", 300}})["data"].get<std::string>().find("WITHDRAW SUCCESSFUL! 200"), 0u);
}

TEST_F(AccountTest, ConcurrentWithdrawalsNeverExceedTheAllowance) {
  Player p = Login("device-1");
  Link(p);
  ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, 1000, 0, Today()));
  constexpr int kThreads = 12;
  // Atomic because all the threads count into it; they make no assertions themselves, and the
  // totals are checked after the join.
  std::atomic<int> succeeded{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      json body = {{"FunctionName", "withdraw"}, {"FunctionParameter", {{"amount", 45}}}};
      auto r = engine::WebRequest::PostJson(servers_->AccountUrl() + "Client/ExecuteCloudScript", body.dump())
                   .Header("X-Authorization", p.ticket)
                   .SendBlocking();
      json j = json::parse(r.body, nullptr, false);
      // Parsing runs with exceptions off, so a bad body gives a discarded value, which has to be
      // ruled out before it is indexed.
      if (!j.is_discarded() && j["data"]["FunctionResult"]["success"] == true) ++succeeded;
    });
  }
  for (auto& t : threads) t.join();
  // 45 + 45 + 45 + 45 + 20.
  EXPECT_EQ(succeeded, 5);
  EXPECT_EQ(Redeemed(p), 200);
  EXPECT_EQ(Points(p), 800);
}

TEST_F(AccountTest, BalancesSurviveARestart) {
  Player p = Login("device-1");
  Script(p, "addPoint", {{"amount", 7}});
  Link(p);
  Script(p, "withdraw", {{"amount", 2}});
  // The old servers are destroyed before new ones start, so the balance of 7 - 2 = 5 and the total
  // of 2 must come from what was stored.
  servers_.reset();
  StartServers();
  Player again = Login("device-1");
  EXPECT_EQ(again.playfabId, p.playfabId);
  EXPECT_EQ(Points(again), 5);
  EXPECT_EQ(Redeemed(again), 2);
  EXPECT_EQ(Script(again, "withdraw", {{"amount", 1}})["success"], true);  // the link is kept too
}

TEST_F(AccountTest, AnOutageRefusesEveryPortAndResumesOnTheSameAddresses) {
  Player p = Login("device-1");
  Script(p, "addPoint", {{"amount", 4}});
  const std::string account = servers_->AccountUrl(), time = servers_->WorldTimeUrl();
  ASSERT_TRUE(servers_->Pause());
  // A second Pause answers false because the servers are already down; Resume below does the same
  // once they are up.
  EXPECT_FALSE(servers_->Pause());
  // Refused at once, as an offline phone sees it, not a reply.
  EXPECT_EQ(Call("LoginWithCustomID", {{"TitleId", "PT000"}, {"CustomId", "device-1"}}).status, 0);
  EXPECT_EQ(engine::WebRequest::Get(time).SendBlocking().status, 0);
  std::string error;
  ASSERT_TRUE(servers_->Resume(&error)) << error;
  EXPECT_FALSE(servers_->Resume(&error));
  // The addresses must not change, since a client goes on using the URLs it had before the outage.
  EXPECT_EQ(servers_->AccountUrl(), account);
  EXPECT_EQ(servers_->WorldTimeUrl(), time);
  EXPECT_EQ(Points(p), 4);  // same store, and the session ticket still holds
}

TEST_F(AccountTest, EarnedPointsReachTheLeaderboardAndWithdrawalsDoNotLowerThem) {
  Player p = Login("device-1");
  ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Pip"}}, p.ticket).status, 200);
  Link(p);
  // Asks for a single row around the player and turns an empty list into null, which keeps "no
  // score yet" distinct from a score of 0.
  auto score = [&]() -> json {
    Reply own = Call("GetLeaderboardAroundPlayer", {{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 1}}, p.ticket);
    const json& list = own.data()["Leaderboard"];
    return list.empty() ? json() : list[0]["StatValue"];
  };
  EXPECT_TRUE(score().is_null()) << "no score before the first point";
  // Three single points and the 5 below add up to the expected 8, so each addPoint adds to the
  // score and does not replace it.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Script(p, "addPoint", {{"amount", 1}})["success"], true);
  ASSERT_EQ(Script(p, "addPoint", {{"amount", 5}})["success"], true);
  EXPECT_EQ(score(), 8);
  EXPECT_EQ(Script(p, "addPoint", {{"amount", -2}})["success"], false);
  EXPECT_EQ(score(), 8) << "a refused call scores nothing";

  // Takes the whole balance of 8, well within the daily 200, so that points and score end up as
  // far apart as they can.
  ASSERT_EQ(Script(p, "withdraw", {{"amount", 8}})["success"], true);
  EXPECT_EQ(Points(p), 0);
  EXPECT_EQ(score(), 8) << "the board counts what was earned";
  Reply top = Call("GetLeaderboard", {{"StatisticName", "PlayerScore"}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
                   p.ticket);
  ASSERT_EQ(top.data()["Leaderboard"].size(), 1u);
  EXPECT_EQ(top.data()["Leaderboard"][0]["DisplayName"], "Pip");
}

TEST_F(AccountTest, LeaderboardListsEntriesBestFirst) {
  // The fourth player never posts a score: the board must hold three rows for four accounts, and
  // that player's ticket can still read it.
  Player a = Login("a"), b = Login("b"), c = Login("c"), none = Login("none");
  const std::pair<Player*, int> scores[] = {{&a, 30}, {&b, 90}, {&c, 60}};
  for (auto [p, score] : scores) {
    Call("UpdateUserTitleDisplayName", {{"DisplayName", "name-" + p->playfabId.substr(0, 4)}}, p->ticket);
    // The extra pair of braces around the two fields makes Statistics an array holding one object;
    // without it the value would be the object itself.
    Reply r = Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "PlayerScore"}, {"Value", score}}}}}, p->ticket);
    ASSERT_EQ(r.status, 200) << r.body.dump();
  }
  json request = {{"StatisticName", "PlayerScore"},
                  {"StartPosition", 0},
                  {"MaxResultsCount", 10},
                  {"ProfileConstraints", {{"ShowDisplayName", true}}}};
  Reply top = Call("GetLeaderboard", request, none.ticket);
  ASSERT_EQ(top.status, 200) << top.body.dump();
  const json& list = top.data()["Leaderboard"];
  ASSERT_EQ(list.size(), 3u);
  // Scores of 30, 90 and 60 were posted for a, b and c, so best first is b, c, a, with positions
  // counted from zero.
  const Player* order[] = {&b, &c, &a};
  const int values[] = {90, 60, 30};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list[i]["Position"], i);
    EXPECT_EQ(list[i]["PlayFabId"], order[i]->playfabId);
    EXPECT_EQ(list[i]["StatValue"], values[i]);
    EXPECT_EQ(list[i]["DisplayName"], "name-" + order[i]->playfabId.substr(0, 4));
    EXPECT_EQ(list[i]["Profile"]["DisplayName"], list[i]["DisplayName"]);
  }

  // With room for one row the player's own is returned, and its position stays the one on the
  // whole board: 1 for c, not its index 0 in this list.
  Reply own = Call("GetLeaderboardAroundPlayer", {{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 1}}, c.ticket);
  ASSERT_EQ(own.data()["Leaderboard"].size(), 1u);
  EXPECT_EQ(own.data()["Leaderboard"][0]["PlayFabId"], c.playfabId);
  EXPECT_EQ(own.data()["Leaderboard"][0]["Position"], 1);
  // A player without a score gets a successful reply with an empty list, not an error.
  EXPECT_TRUE(Call("GetLeaderboardAroundPlayer", {{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 1}}, none.ticket)
                  .data()["Leaderboard"]
                  .empty());

  // A later update replaces the value.
  Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "PlayerScore"}, {"Value", 100}}}}}, a.ticket);
  // The new value of 100 lifts a from last place to first, above the 90 held by b.
  EXPECT_EQ(Call("GetLeaderboard", request, none.ticket).data()["Leaderboard"][0]["PlayFabId"], a.playfabId);

  // A count of zero, a negative start and a missing statistic name are each refused, not replaced
  // by a default.
  for (const json& bad : {json({{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 0}}),
                          json({{"StatisticName", "PlayerScore"}, {"StartPosition", -1}}),
                          json({{"MaxResultsCount", 10}})})
    EXPECT_EQ(Call("GetLeaderboard", bad, none.ticket).errorName(), "InvalidParams") << bad.dump();
  EXPECT_EQ(Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "PlayerScore"}, {"Value", "9"}}}}}, a.ticket)
                .errorName(),
            "InvalidParams");
}

TEST_F(AccountTest, HighScoreKeepsTheBest) {
  Player p = Login("device-1");
  EXPECT_EQ(Script(p, "UpdateHighScore", {{"amount", 40}}), json({{"type", "UpdateHighScore"}, {"success", true}, {"data", "40"}}));
  // A lower amount leaves the record in place, and the reply reports the 40 that is kept, not the
  // 10 that was sent.
  EXPECT_EQ(Script(p, "UpdateHighScore", {{"amount", 10}})["data"], "40");
  EXPECT_EQ(Script(p, "UpdateHighScore", {{"amount", -1}})["success"], false);
}

}  // namespace
}  // namespace devtest
