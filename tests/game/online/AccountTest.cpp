// The account controller against the stand-in account service.
#include "engine/net/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/online/OnEnableScriptLeaderboard.h"
#include "game/online/PlayfabManager.h"
#include "game/online/fetchBalance.h"
#include "game/ui/DayChecker.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

TEST_F(OnlineTest, LoginCreatesTheAccountAndReadsBothCurrencies) {
  // The device's account already holds points and today's withdrawn total: the login reads both.
  Player p = DevicePlayer();
  SetBalances(p, 42, 7);
  // The capture has to be in place before the login runs, or the success message would be logged
  // before anything listens.
  engine::LogCapture log;
  auto* c = LoggedInAccount();
  EXPECT_EQ(c->Totalsats, 42);
  EXPECT_EQ(c->satsRedeemed, 7);
  EXPECT_FALSE(c->loginFailed);
  EXPECT_TRUE(log.Contains("Successfully logged in to PlayFab."));
  // A fresh device gets a fresh account, made by the login itself.
  EXPECT_TRUE(servers_->store().AccountByCustomId(engine::Device::DeviceId()).has_value());
  // No display name yet: the account info asks for one.
  EXPECT_FALSE(c->displayName.has_value());
}

// Nothing in this test touches the account store before the login, so the account found at the end
// comes from the controller's own login, and both of its totals start at 0.
TEST_F(OnlineTest, FreshDeviceLoginMakesAnEmptyAccount) {
  auto* c = LoggedInAccount();
  ASSERT_TRUE(c->IsLoggedIn());
  EXPECT_EQ(c->Totalsats, 0);
  EXPECT_EQ(c->satsRedeemed, 0);
  auto account = servers_->store().AccountByCustomId(engine::Device::DeviceId());
  ASSERT_TRUE(account.has_value());
}

TEST_F(OnlineTest, FailedLoginKeepsTheOverlayAndRetryRecovers) {
  // The wrong title has to be in the settings before Account() sets up the controller, so that its
  // first login is the one that fails.
  engine::Settings::Set("online.account.titleId", "WRONG");
  auto* overlay = engine::GameObject::Create("Overlay");
  auto* c = Account();
  // Attached before any waiting is done, so the failed login already has an overlay to leave up.
  c->loding_canva = overlay;
  engine::LogCapture log;
  ASSERT_TRUE(Until([&] { return c->loginFailed; }));
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(log.Contains("Failed to log in to PlayFab. Error: InvalidTitleId"));
  // The title is corrected on the live client, and the same controller tries again. The retry
  // therefore has to clear loginFailed and take down the overlay that the first attempt left
  // behind.
  c->client().SetTitleId("PT000");
  c->RetryLogin();
  ASSERT_TRUE(Until([&] { return c->IsLoggedIn(); }));
  Settle();
  EXPECT_FALSE(c->loginFailed);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(OnlineTest, AddPointAddsASatOnTheServer) {
  auto* c = LoggedInAccount();
  c->AddPoint(1);
  Settle();
  EXPECT_EQ(c->Totalsats, 1);
  EXPECT_EQ(Points(DevicePlayer()), 1);
  c->AddPoint(0);  // nothing to add: no call
  // A negative amount must be ignored too, not subtracted: the balance stays 1 on the server and
  // in the controller's copy.
  c->AddPoint(-5);
  Settle();
  EXPECT_EQ(Points(DevicePlayer()), 1);
  EXPECT_EQ(c->Totalsats, 1);
}

TEST_F(OnlineTest, HeaderShowsTheBalanceAndHidesButtonsWithoutPanels) {
  auto* header = engine::GameObject::Create("Header");
  auto* label = engine::GameObject::Create("Label", header)->AddComponent<engine::Text>();
  auto* attention = engine::GameObject::Create("Attention", header);
  auto* wheel = engine::GameObject::Create("Wheel", header)->AddComponent<engine::Button>();
  auto* leaderboard = engine::GameObject::Create("Board", header)->AddComponent<engine::Button>();
  auto* c = LoggedInAccount();
  auto* board = engine::GameObject::Create("BoardPanel");
  // Starts hidden, so finding it active at the end proves that the click opened it.
  board->SetActive(false);
  // Only the leaderboard gets a panel. The wheel is left without one, which is why its button is
  // expected to be hidden below.
  c->LeaderboardPanel = board;
  auto* f = header->AddComponent<game::fetchBalance>();
  f->balanceText = label;
  f->attention = attention;
  f->luckyWheelButton = wheel;
  f->leaderboardButton = leaderboard;
  h.Frames(2);
  EXPECT_EQ(label->text, "0 sats");
  EXPECT_FALSE(attention->activeSelf());
  EXPECT_FALSE(wheel->gameObject()->activeSelf());  // no wheel panel yet
  // The label and the attention mark both follow the balance with no further call to the header:
  // "0 sats" with the mark hidden, then "3 sats" with it showing.
  c->AddPoint(3);
  Settle();
  EXPECT_EQ(label->text, "3 sats");
  EXPECT_TRUE(attention->activeSelf());
  leaderboard->Click();
  EXPECT_TRUE(board->activeSelf());
}

// The withdraw edge cases: what the client asks for and what the bar shows after.
struct WithdrawCase {
  // Also the suffix of the generated test name, so it must be unique among the cases and hold only
  // characters that GoogleTest accepts in a name.
  const char* name;
  // The state put on the server before the login: the points owned, and how much of the 200 a day
  // is already used.
  int64_t balance, withdrawnToday;
  // The smaller of the balance and what is left of the day's 200. With 50 points and 170 already
  // withdrawn, 30 are left, so 30 is requested.
  int expectedRequest;  // 0: no withdraw script runs
  // Matched as a part of the notice, so a fragment such as "limit" is enough.
  const char* expectedNotice;
  // When a request goes through, the balance drops and the day's total rises by the same amount:
  // 350 and 0 become 150 and 200.
  int64_t serverBalanceAfter, serverRedeemedAfter;
  const char* barAfter;
  // True only when this very withdrawal brings the total to 200. A day that was already full
  // before it starts no new wait.
  bool cooldownStarts;
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const WithdrawCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest builds a new fixture object for each case, so members set by one case do not carry
// over to the next.
class WithdrawTest : public OnlineTest, public ::testing::WithParamInterface<WithdrawCase> {};

TEST_P(WithdrawTest, RequestsWithinTheDailyAllowance) {
  const WithdrawCase& w = GetParam();
  Player p = DevicePlayer();
  // The server keeps its own record of the link, apart from the LoggedIn flag set further down.
  // Both are needed for a withdrawal to go through.
  Link(p);
  SetBalances(p, w.balance, w.withdrawnToday);
  Services()->AddComponent<game::TimeManger>();
  auto* cooldown = Services()->AddComponent<game::TimeCashOutMnager>();
  // The preference key that is read back at the end to see whether the wait has started.
  cooldown->DataName = "testCashOut";
  cooldown->DataName_2 = "testCashOutDate";
  auto* day = Services()->AddComponent<game::DayChecker>();
  auto* c = LoggedInAccount();
  auto* zbd = Payout();
  zbd->LoggedIn = true;  // linked above, as a completed browser login would have
  c->OpenWithdrawPanel();
  // Checked before withdrawing, so that the later change of the bar can be put down to the
  // withdrawal alone.
  EXPECT_EQ(c->fillText, std::to_string(w.withdrawnToday) + "/200");
  c->WithdrawAll();
  Settle();
  EXPECT_EQ(c->satoshiToDetuct, w.expectedRequest);
  EXPECT_NE(c->notice.find(w.expectedNotice), std::string::npos) << c->notice;
  EXPECT_EQ(Points(p), w.serverBalanceAfter);
  EXPECT_EQ(Redeemed(p), w.serverRedeemedAfter);
  EXPECT_EQ(c->fillText, w.barAfter);
  // The controller's copies are compared as well as the server's values, since a withdrawal must
  // leave the two in agreement.
  EXPECT_EQ(c->Totalsats, w.serverBalanceAfter);
  EXPECT_EQ(c->satsRedeemed, w.serverRedeemedAfter);
  EXPECT_EQ(!prefs().GetString("testCashOut").empty(), w.cooldownStarts);
  // The allowance used up starts the daily line's wait too.
  EXPECT_EQ(day->StartNow, w.cooldownStarts);
  EXPECT_EQ(prefs().GetInt(game::DayChecker::kStartKey), w.cooldownStarts ? 1 : 0);
  EXPECT_TRUE(opened.empty());  // already linked: no browser
}

// CappedAt200 is held by the daily limit, UnderTheCap by the balance (190 are still allowed, but
// only 40 are owned), and RestOfTheDay by what is left of the day. ZeroBalance and LimitReached
// stop before any request, each with its own notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithdrawTest,
    ::testing::Values(WithdrawCase{"ZeroBalance", 0, 0, 0, "NOT ENOUGH BALANCE!", 0, 0, "0/200", false},
                      WithdrawCase{"CappedAt200", 350, 0, 200, "WITHDRAW SUCCESSFUL!", 150, 200, "200/200", true},
                      WithdrawCase{"RestOfTheDay", 50, 170, 30, "WITHDRAW SUCCESSFUL!", 20, 200, "200/200", true},
                      WithdrawCase{"UnderTheCap", 40, 10, 40, "WITHDRAW SUCCESSFUL!", 0, 50, "50/200", false},
                      WithdrawCase{"LimitReached", 80, 200, 0, "limit", 80, 200, "200/200", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineTest, WithdrawWithoutPayoutLoginOpensTheLoginInstead) {
  Player p = DevicePlayer();
  SetBalances(p, 100, 0);
  auto* c = LoggedInAccount();
  // The payout object exists, but LoggedIn is not set on it, so the withdrawal turns into a
  // sign-in.
  Payout();
  c->WithdrawAll();
  Settle();
  ASSERT_EQ(opened.size(), 1u);
  // rfind from position 0 that answers 0 means "starts with"; the query that follows is left
  // unchecked.
  EXPECT_EQ(opened[0].rfind(servers_->PayoutUrl() + "v0/oauth2/authorize?", 0), 0u);
  EXPECT_EQ(Points(p), 100);
  EXPECT_EQ(c->satoshiToDetuct, 0);
}

TEST_F(OnlineTest, ServerAskingForThePayoutLoginStartsIt) {
  // The client thinks it is linked, the server knows better.
  Player p = DevicePlayer();
  SetBalances(p, 100, 0);
  auto* c = LoggedInAccount();
  // Set by hand with no Link(p) before it. The client passes its own check and sends the request,
  // and the refusal comes from the server.
  Payout()->LoggedIn = true;
  c->WithdrawAll();
  Settle();
  EXPECT_EQ(c->notice, "please login with ZEBEDEE");
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Points(p), 100);
}

TEST_F(OnlineTest, APayoutSignInThatCannotOpenABrowserTellsThePlayer) {
  Player p = DevicePlayer();
  SetBalances(p, 100, 0);
  auto* c = LoggedInAccount();
  // The lookup must give something other than the key itself, or the comparison below could pass
  // with the bare key in the message box.
  const std::string said = engine::Localization::Get(game::PlayfabGameController::kSignInFailedTerm);
  ASSERT_NE(said, game::PlayfabGameController::kSignInFailedTerm) << "a real sentence";
  // A hook that answers false stands for a browser that cannot be opened. The hook it replaces is
  // kept, to be put back at the end.
  engine::Browser::Hook mine = engine::Browser::SetOpenHook([](const std::string&) { return false; });
  // The sign-in can start in two places: on the client when LoggedIn is false, or after the
  // server's refusal when it is true. Both must end in the same message.
  for (bool serverAsks : {false, true}) {
    SCOPED_TRACE(serverAsks ? "the server asks for the sign-in" : "not signed in on this run");
    // Without this, the second pass could succeed on the text left by the first.
    c->notice.clear();
    Payout()->LoggedIn = serverAsks;
    c->WithdrawAll();
    Settle();
    EXPECT_EQ(c->notice, said) << "the message box says it, not only the log";
    EXPECT_EQ(Points(p), 100);
  }
  // Only EXPECT checks stand between the two hook changes, so a failed one does not skip this
  // line.
  engine::Browser::SetOpenHook(mine);
}

TEST_F(OnlineTest, NewDayReportedByWithdrawResetsTheServerTotal) {
  Player p = DevicePlayer();
  Link(p);
  // The whole allowance is used and dated today, so only a change of day can free it again.
  ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, 100, 200, Today()));
  auto* c = LoggedInAccount();
  Payout()->LoggedIn = true;
  // The day turns while the game runs: the withdrawal is answered with "hasDayPassed".
  servers_->clock().AddSeconds(86400);
  c->OpenWithdrawPanel();
  // Cleared after the panel has opened, so that a full 200 does not stop the withdrawal on the
  // client and the request reaches the server.
  c->totalSatoshiRedeemed = 0;
  c->WithdrawAll();
  Settle();
  auto account = servers_->store().AccountByCustomId(engine::Device::DeviceId());
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->redeemedDay, Today());  // "setsatRedeemed" moved the total to the new day
  EXPECT_EQ(account->redeemed, 0);
  EXPECT_EQ(Points(p), 100);  // nothing taken by that answer
}

TEST_F(OnlineTest, TakenDisplayNameKeepsTheNamePanelOpen) {
  Player other = Login("someone-else");
  ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, other.ticket).status, 200);
  auto* panel = engine::GameObject::Create("NamePanel");
  auto* c = Account();
  c->UserNamePanel = panel;
  ASSERT_TRUE(Until([&] { return c->IsLoggedIn(); }));
  Settle();
  EXPECT_TRUE(panel->activeSelf());  // no name yet
  // Differs from the taken "Alice" only in case, so the clash has to be found without regard to
  // case.
  c->SetName("alice");
  Settle();
  EXPECT_EQ(c->userNotice, "*Name is already exist.");
  EXPECT_TRUE(panel->activeSelf());
  c->SetName("Bobby");
  Settle();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(c->displayName.value_or(""), "Bobby");
}

TEST_F(OnlineTest, LeaderboardWithThreeEntriesFillsThreeRows) {
  // Listed from the highest score down, so index i is also the row where the player is expected.
  const char* names[] = {"Carol", "Alice", "Bob"};
  const int scores[] = {30, 20, 10};
  for (int i = 0; i < 3; ++i) {
    Player p = Login(std::string("player-") + names[i]);
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", names[i]}}, p.ticket).status, 200);
    ASSERT_EQ(Call("UpdatePlayerStatistics",
                   {{"Statistics", json::array({{{"StatisticName", "PlayerScore"}, {"Value", scores[i]}}})}}, p.ticket)
                  .status,
              200);
  }
  auto* boardObject = engine::GameObject::Create("Leaderboard");
  auto* board = boardObject->AddComponent<game::LeaderboardManager>();
  std::vector<engine::Text*> ranks, rowNames, rowScores;
  for (int i = 0; i < 10; ++i) {
    auto make = [&](const char* what) {
      auto* t = engine::GameObject::Create(what + std::to_string(i), boardObject)->AddComponent<engine::Text>();
      // A marker text: a row that still shows it was not written by the board.
      t->text = "authored";
      return t;
    };
    ranks.push_back(make("rank"));
    rowNames.push_back(make("name"));
    rowScores.push_back(make("score"));
    // The three lists run in parallel, so one index must mean the same row in all of them.
    board->rankTexts.push_back(ranks.back());
    board->nameTexts.push_back(rowNames.back());
    board->scoreTexts.push_back(rowScores.back());
  }
  auto* winner = engine::GameObject::Create("winner", boardObject)->AddComponent<engine::Text>();
  board->winnerText = winner;
  engine::LogCapture log;
  auto* c = Account(true);
  ASSERT_TRUE(Until([&] { return c->IsLoggedIn(); }));
  Settle();
  ASSERT_TRUE(board->loaded);
  ASSERT_EQ(board->entries.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ranks[i]->text, std::to_string(i + 1) + ".");
    EXPECT_EQ(rowNames[i]->text, names[i]);
    EXPECT_EQ(rowScores[i]->text, std::to_string(scores[i]));
  }
  // Rows beyond the three entries must keep their text, neither blanked nor filled.
  for (int i = 3; i < 10; ++i) {
    EXPECT_EQ(ranks[i]->text, "authored");
    EXPECT_EQ(rowNames[i]->text, "authored");
    EXPECT_EQ(rowScores[i]->text, "authored");
  }
  EXPECT_EQ(winner->text, "Carol");
  // This device has no score yet.
  EXPECT_TRUE(log.Contains("Player data not found in the leaderboard"));
  EXPECT_FALSE(board->playerEntry.has_value());
}

TEST_F(OnlineTest, HighScoreReachesTheLeaderboard) {
  auto* c = LoggedInAccount();
  auto* board = engine::GameObject::Create("Leaderboard")->AddComponent<game::LeaderboardManager>();
  auto* own = engine::GameObject::Create("own")->AddComponent<engine::Text>();
  board->playerScoreText = own;
  // The score has to be on the server before the board loads, hence the Settle between this call
  // and Load.
  c->CheckHighScore(55);
  Settle();
  board->Load();
  Settle();
  ASSERT_TRUE(board->playerEntry.has_value());
  EXPECT_EQ(board->playerEntry->statValue, 55);
  EXPECT_EQ(own->text, "55");
}

TEST_F(OnlineTest, MinimalLoginOnlyReportsTheOutcome) {
  engine::LogCapture log;
  auto* m = engine::GameObject::Create("Minimal")->AddComponent<game::PlayfabManager>();
  // finished is set on success and on failure alike, so succeeded means something only after this
  // wait.
  ASSERT_TRUE(Until([&] { return m->finished; }));
  EXPECT_TRUE(m->succeeded);
  EXPECT_TRUE(log.Contains("Successfull login"));
  EXPECT_TRUE(servers_->store().AccountByCustomId(engine::Device::DeviceId()).has_value());

  engine::Settings::Set("online.account.titleId", "WRONG");
  // A second object is needed because the first has already finished its login; this one starts
  // under the wrong title.
  auto* failing = engine::GameObject::Create("Minimal2")->AddComponent<game::PlayfabManager>();
  ASSERT_TRUE(Until([&] { return failing->finished; }));
  EXPECT_FALSE(failing->succeeded);
  EXPECT_TRUE(log.Contains("[PlayfabManager] InvalidTitleId"));
}

TEST_F(OnlineTest, PanelHelperRunsItsActionsOnShowAndHide) {
  auto* go = engine::GameObject::Create("Panel");
  // Deactivated before the component is added, so that it is not enabled until its delay and both
  // actions are set.
  go->SetActive(false);
  auto* s = go->AddComponent<game::OnEnableScriptLeaderboard>();
  int shown = 0, hidden = 0;
  s->DelayTime = 0.5f;
  s->InvokeFunc = [&] { ++shown; };
  s->InvokeDisFunc = [&] { ++hidden; };
  go->SetActive(true);
  // At 60 frames a second this is about 0.17 s, short of the 0.5 s delay. The 0.6 s that follow
  // carry it past.
  h.Frames(10);
  EXPECT_EQ(shown, 0);
  h.Seconds(0.6);
  EXPECT_EQ(shown, 1);
  // Hidden before the delay ran out: the pending action is dropped.
  go->SetActive(false);
  // No frame runs between hiding and this check: the hide action comes at once, without the delay.
  EXPECT_EQ(hidden, 1);
  go->SetActive(true);
  h.Frames(5);
  go->SetActive(false);
  // Twice the delay, so an action that was still pending would have run by now and raised shown to
  // 2.
  h.Seconds(1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 2);
}

}  // namespace
}  // namespace onlinetest
