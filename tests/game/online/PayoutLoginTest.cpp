// The payout login: PKCE S256 and state through the stand-in's authorize step, the deep link back, the
// code exchange by the account service and the database write; what must never reach the log.
#include "engine/net/Crypto.h"
#include "engine/net/DeepLinkListener.h"
#include "engine/net/Pkce.h"
#include "engine/net/Url.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

class PayoutLoginTest : public OnlineTest {
 protected:
  // Starts the login and answers the address the browser was given.
  std::string Start(game::ZBDLoginController* zbd) {
    opened.clear();
    zbd->StartLogin();
    EXPECT_EQ(opened.size(), 1u);
    return opened.empty() ? std::string() : opened.back();
  }
  // What the browser does with the authorize address: the stand-in answers with the redirect.
  std::string Follow(const std::string& authorizeUrl) {
    engine::WebResponse r = engine::WebRequest::Get(authorizeUrl).SendBlocking();
    EXPECT_EQ(r.status, 302) << r.body;
    return r.Header("location");
  }
};

TEST_F(PayoutLoginTest, PkceLoginLinksTheAccountAndWritesTheDatabase) {
  engine::LogCapture log;
  auto* db = Services()->AddComponent<game::FireBaseDatabaseController>();
  LoggedInAccount();
  auto* zbd = Payout();
  std::string url = Start(zbd);
  std::string verifier = prefs().GetString("verifier"), state = prefs().GetString("state");
  ASSERT_TRUE(engine::Pkce::IsValidVerifier(verifier));
  ASSERT_EQ(state.size(), 36u);  // a UUID
  EXPECT_EQ(engine::Url::QueryParam(url, "code_challenge"), engine::Pkce::Challenge(verifier));
  EXPECT_EQ(engine::Url::QueryParam(url, "code_challenge_method"), "S256");
  EXPECT_EQ(engine::Url::QueryParam(url, "state"), state);
  EXPECT_EQ(engine::Url::QueryParam(url, "redirect_uri"), kRedirect);
  EXPECT_EQ(engine::Url::QueryParam(url, "client_id"), "pintower-local");
  EXPECT_EQ(engine::Url::QueryParam(url, "response_type"), "code");

  std::string link = Follow(url);
  std::string code = engine::Url::QueryParam(link, "code").value_or("");
  ASSERT_FALSE(code.empty()) << link;
  zbd->OnDeepLink(link);
  Settle();
  EXPECT_TRUE(zbd->LoggedIn);
  EXPECT_EQ(zbd->zbdTag, "devplayer");
  EXPECT_EQ(zbd->zbdEmail, "devplayer@pintower.test");
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_FALSE(prefs().HasKey("state"));
  auto account = servers_->store().AccountByCustomId(engine::Device::DeviceId());
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(db->writesDone, 1);
  auto stored = servers_->store().Document("devplayer");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(json::parse(*stored), json({{"GamerTag", "devplayer"}, {"Email", "devplayer@pintower.test"}}));

  // The authorize line is logged with its secrets redacted; none of the secrets appears anywhere.
  EXPECT_TRUE(log.Contains("zbdOauthUrl:"));
  EXPECT_TRUE(log.Contains("code_challenge=<redacted>"));
  for (const std::string& secret : {verifier, state, code, engine::Pkce::Challenge(verifier), engine::Device::DeviceId()})
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  // A replayed link finds no pending login.
  zbd->LoggedIn = false;
  zbd->OnDeepLink(link);
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
}

TEST_F(PayoutLoginTest, TheLoopbackRedirectCompletesTheLogin) {
  // A free port for the redirect address, as a desktop player's settings would name it.
  int port = 0;
  {
    engine::DeepLinkListener probe;
    ASSERT_TRUE(probe.Start(0, [](const std::string&) {}));
    port = probe.Port();
  }
  std::string redirect = "http://127.0.0.1:" + std::to_string(port) + "/zbd/login";
  engine::Settings::Set("online.payout.redirectUrl", redirect);
  LoggedInAccount();
  auto* zbd = Payout();
  EXPECT_FALSE(zbd->ListeningForLinks()) << "the port is held only while a sign-in can come back";
  const std::string authorize = Start(zbd);
  ASSERT_TRUE(zbd->ListeningForLinks());
  std::string link = Follow(authorize);
  ASSERT_EQ(link.rfind(redirect + "?", 0), 0u) << link;
  // The browser arrives at the listener; its handler runs on the main thread.
  engine::WebResponse landed = engine::WebRequest::Get(link).SendBlocking();
  EXPECT_EQ(landed.status, 200);
  ASSERT_TRUE(Until([&] { return zbd->LoggedIn; }));
  EXPECT_EQ(zbd->zbdTag, "devplayer");
}

TEST_F(PayoutLoginTest, DeepLinksThatMustStartNothing) {
  LoggedInAccount();
  auto* zbd = Payout();
  std::string link = Follow(Start(zbd));
  std::string code = engine::Url::QueryParam(link, "code").value_or("");
  std::string state = prefs().GetString("state");
  ASSERT_FALSE(code.empty());
  const std::string cases[] = {
      std::string(kRedirect) + "?code=" + code + "&state=" + engine::Crypto::UuidV4(),  // wrong state
      std::string(kRedirect) + "?code=" + code,                                        // no state
      std::string(kRedirect) + "?code=" + code + "&state=",                            // empty state
      std::string(kRedirect) + "?code=" + code + "&xstate=" + state,                   // not the state parameter
      std::string(kRedirect) + "evil?code=" + code + "&state=" + state,                // another address
      std::string("https://elsewhere.test/?next=") + kRedirect + "?code=" + code + "&state=" + state,
  };
  for (const std::string& bad : cases) {
    zbd->OnDeepLink(bad);
    Settle();
    EXPECT_FALSE(zbd->LoggedIn) << bad;
    EXPECT_EQ(prefs().GetString("state"), state) << bad;  // the real login is still pending
  }
  // The code was never spent: the real link still works.
  zbd->OnDeepLink(link);
  Settle();
  EXPECT_TRUE(zbd->LoggedIn);
}

TEST_F(PayoutLoginTest, ParametersAreReadExactlyAndDecoded) {
  LoggedInAccount();
  auto* zbd = Payout();
  std::string link = Follow(Start(zbd));
  std::string code = engine::Url::QueryParam(link, "code").value_or("");
  std::string state = prefs().GetString("state");
  // "error_code" is not "code", and escaped characters are decoded before the comparison.
  std::string escapedState;
  for (char ch : state) escapedState += ch == '-' ? std::string("%2D") : std::string(1, ch);
  zbd->OnDeepLink(std::string(kRedirect) + "?error_code=nope&state=" + escapedState + "&code=" + code);
  Settle();
  EXPECT_TRUE(zbd->LoggedIn);
}

TEST_F(PayoutLoginTest, WrongVerifierFailsAndForgetsTheLogin) {
  LoggedInAccount();
  auto* zbd = Payout();
  std::string link = Follow(Start(zbd));
  prefs().SetString("verifier", engine::Pkce::MakeVerifier());  // not the one the challenge was made from
  zbd->OnDeepLink(link);
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_FALSE(prefs().HasKey("state"));
}

TEST_F(PayoutLoginTest, RefusedLoginForgetsTheState) {
  LoggedInAccount();
  auto* zbd = Payout();
  Start(zbd);
  std::string state = prefs().GetString("state");
  zbd->OnDeepLink(std::string(kRedirect) + "?error=access_denied&state=" + state);
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
  EXPECT_FALSE(prefs().HasKey("state"));
}

TEST_F(PayoutLoginTest, EachLoginHasItsOwnStateAndVerifier) {
  auto* zbd = Payout();
  std::string a = Start(zbd);
  std::string stateA = prefs().GetString("state"), verifierA = prefs().GetString("verifier");
  std::string b = Start(zbd);
  EXPECT_NE(prefs().GetString("state"), stateA);
  EXPECT_NE(prefs().GetString("verifier"), verifierA);
  EXPECT_NE(a, b);
}

TEST_F(PayoutLoginTest, BrowserThatDoesNotOpenDropsTheLogin) {
  auto* zbd = Payout();
  engine::Browser::Hook mine = engine::Browser::SetOpenHook([](const std::string&) { return false; });
  zbd->StartLogin();
  engine::Browser::SetOpenHook(mine);
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_FALSE(prefs().HasKey("state"));
}

// The run that left for the browser ends; the browser's return then starts a new run, whose account
// login is still under way when the link is handled.
TEST_F(PayoutLoginTest, AReturnThatStartsTheGameWaitsForTheAccountLogin) {
  auto* first = Payout();
  const std::string link = Follow(Start(first));
  engine::Destroy(first);
  h.Frames(1);

  engine::LogCapture log;
  game::ZBDLoginController::SetLaunchLink(link);
  auto* account = Account();
  auto* zbd = Payout();
  ASSERT_FALSE(account->IsLoggedIn());
  EXPECT_TRUE(zbd->WaitingForAccount());
  EXPECT_TRUE(prefs().HasKey("state"));
  EXPECT_TRUE(prefs().HasKey("verifier"));
  ASSERT_TRUE(Until([&] { return zbd->LoggedIn; }));
  EXPECT_EQ(zbd->zbdTag, "devplayer");
  EXPECT_FALSE(zbd->WaitingForAccount());
  EXPECT_FALSE(prefs().HasKey("state"));
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_FALSE(log.Contains("dropped"));
  // The same return once more finds nothing pending.
  zbd->LoggedIn = false;
  zbd->OnDeepLink(link);
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
}

TEST_F(PayoutLoginTest, ACodeWaitingForTheAccountExpires) {
  const int64_t t0 = 1767225600;
  engine::Device::SetClockOverride(t0);
  auto* zbd = Payout();  // no account controller at all in this run
  const std::string link = Follow(Start(zbd));
  zbd->OnDeepLink(link);
  ASSERT_TRUE(zbd->WaitingForAccount());
  engine::Device::SetClockOverride(t0 + game::ZBDLoginController::kCodeWaitSeconds);
  h.Frames(2);
  EXPECT_TRUE(zbd->WaitingForAccount());
  EXPECT_TRUE(prefs().HasKey("state"));
  engine::LogCapture log;
  engine::Device::SetClockOverride(t0 + game::ZBDLoginController::kCodeWaitSeconds + 1);
  h.Frames(1);
  EXPECT_FALSE(zbd->WaitingForAccount());
  EXPECT_FALSE(prefs().HasKey("state"));
  EXPECT_FALSE(prefs().HasKey("verifier"));
  EXPECT_TRUE(log.Contains("payout login expired while waiting for the account login"));
  // A login that succeeds afterwards exchanges nothing.
  LoggedInAccount();
  Settle();
  EXPECT_FALSE(zbd->LoggedIn);
}

TEST(ZBDLoginRedaction, HidesChallengeAndStateOnly) {
  EXPECT_EQ(game::ZBDLoginController::Redacted(
                "https://p/v0/oauth2/authorize?redirect_uri=x&code_challenge=abc&code_challenge_method=S256&state=s1"),
            "https://p/v0/oauth2/authorize?redirect_uri=x&code_challenge=<redacted>&code_challenge_method=S256"
            "&state=<redacted>");
}

TEST_F(OnlineTest, DatabaseAddressEscapesTheGamertagAndSkipsAnEmptyOne) {
  auto* db = Services()->AddComponent<game::FireBaseDatabaseController>();
  EXPECT_EQ(db->UserUrl("a b/c"), servers_->DatabaseUrl() + "a%20b%2Fc.json");
  EXPECT_EQ(db->UserUrl(""), "");
  bool answered = false, okay = true;
  EXPECT_FALSE(db->WriteUser("", "x@y", [&](bool ok) { answered = true; okay = ok; }));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(okay);
  EXPECT_FALSE(servers_->store().Document("").has_value());
  EXPECT_TRUE(db->WriteUser("a b/c", "x@y"));
  Settle();
  EXPECT_TRUE(servers_->store().Document("a b/c").has_value());
}

}  // namespace
}  // namespace onlinetest
