// The payout sign-in stand-in (PKCE checked end to end), the database PUT, the world time and the
// certificates the stand-ins make.
#include <fstream>
#include <sstream>

#include "DevServersFixture.h"

namespace devtest {
namespace {

using PayoutTest = DevServersTest;

// Checks the payout sign-in from the authorize redirect to the linked account, then the database
// paths, the world time format and the certificate files. Most sign-in tests make a verifier, send
// its challenge to Authorize, take the code from the redirect and exchange it through GetUserData.
// Since the servers run in process, tests also read the store and move the clock directly instead
// of relying on replies or waiting. The certificate test stands apart from the fixture and cleans
// up its own directory.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(PayoutTest, AuthorizeRedirectsWithCodeAndStateAndTheVerifierLinksTheAccount) {
  // The two values set here must come back in the script's answer, and the name must also reach
  // the account record.
  servers_->payout().SetUser("tower fan", "fan@pintower.test");
  Player p = Login("device-1");
  std::string verifier = engine::Pkce::MakeVerifier();
  std::string location = Authorize(engine::Pkce::Challenge(verifier), "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  // rfind with position 0 is a starts-with test: the redirect must come back unchanged and be
  // followed directly by its query.
  ASSERT_EQ(location.rfind(std::string(kRedirect) + "?", 0), 0u) << location;
  EXPECT_EQ(engine::Url::QueryParam(location, "state"), "1b4e28ba-2fa1-11d2-883f-0016d3cca427");
  auto code = engine::Url::QueryParam(location, "code");
  ASSERT_TRUE(code && !code->empty()) << location;

  json r = GetUserData(p, *code, verifier);
  EXPECT_EQ(r, json({{"type", "getUserData"},
                     {"success", true},
                     {"data", {{"email", "fan@pintower.test"}, {"gamertag", "tower fan"}}}}));
  EXPECT_EQ(servers_->store().Account(p.playfabId)->payoutGamertag, "tower fan");
  // Codes are single use.
  EXPECT_EQ(GetUserData(p, *code, verifier)["success"], false);
}

TEST_F(PayoutTest, TheTokenStepRejectsWhatDoesNotMatchTheCode) {
  Player p = Login("device-1");
  std::string verifier = engine::Pkce::MakeVerifier();
  std::string challenge = engine::Pkce::Challenge(verifier);
  // Each case spoils one thing: the first three send a wrong verifier with the right redirect, the
  // last the right verifier with a wrong redirect.
  struct Case {
    const char* what;
    std::string verifier, redirect;
  } cases[] = {
      {"another verifier", engine::Pkce::MakeVerifier(), kRedirect},
      {"the challenge as verifier", challenge, kRedirect},
      {"a short verifier", "abc", kRedirect},
      {"another redirect", verifier, "pintower://elsewhere"},
  };
  for (const Case& c : cases) {
    // A fresh code is needed per case, because the attempt in the case before has spent the last
    // one.
    auto code = engine::Url::QueryParam(Authorize(challenge, "st"), "code");
    ASSERT_TRUE(code) << c.what;
    json r = GetUserData(p, *code, c.verifier, c.redirect);
    EXPECT_EQ(r["success"], false) << c.what;
    // On failure "data" is a message string, where a success has an object with the email and
    // gamertag.
    EXPECT_TRUE(r["data"].is_string()) << c.what;
    // A failed attempt spends the code: the right verifier cannot use it afterwards.
    EXPECT_EQ(GetUserData(p, *code, verifier)["success"], false) << c.what;
  }
  EXPECT_EQ(GetUserData(p, "never-issued", verifier)["success"], false);
  // None of the refused attempts may have left a link behind in the stored account.
  EXPECT_TRUE(servers_->store().Account(p.playfabId)->payoutGamertag.empty());

  // An expired code.
  auto code = engine::Url::QueryParam(Authorize(challenge, "st"), "code");
  // Moving the server clock one second past the lifetime expires the code without waiting.
  servers_->clock().AddSeconds(tools::PayoutService::kCodeLifetimeSeconds + 1);
  EXPECT_EQ(GetUserData(p, *code, verifier)["success"], false);
}

TEST_F(PayoutTest, AuthorizeRefusesBadRequests) {
  std::string challenge = engine::Pkce::Challenge(engine::Pkce::MakeVerifier());
  // Errors the game can see come back through the redirect, with the state.
  struct Case {
    const char* what;
    std::string location;
  } cases[] = {
      {"plain method", Authorize(challenge, "st", "plain")},
      {"short challenge", Authorize("abc", "st")},
      {"empty state", Authorize(challenge, "")},
  };
  // All the requests were already sent while the table was being built; the loop just inspects the
  // stored redirects.
  for (const Case& c : cases) {
    EXPECT_TRUE(engine::Url::QueryParam(c.location, "error")) << c.what << ": " << c.location;
    EXPECT_FALSE(engine::Url::QueryParam(c.location, "code")) << c.what;
  }
  // An unknown client is not redirected anywhere.
  EXPECT_EQ(Authorize(challenge, "st", "S256", "someone-else"), "");
}

TEST_F(PayoutTest, TokenAndUserEndpointsSpeakOverHttpToo) {
  std::string verifier = engine::Pkce::MakeVerifier();
  auto code = engine::Url::QueryParam(Authorize(engine::Pkce::Challenge(verifier), "st"), "code");
  ASSERT_TRUE(code);
  // This makes the exchange directly, without the cloud script. The code goes in as a form here
  // and as JSON further down, so both body types are covered.
  auto token = engine::WebRequest::PostForm(servers_->PayoutUrl() + "v0/oauth2/token",
                                            {{"client_id", "pintower-local"},
                                             {"code_verifier", verifier},
                                             {"grant_type", "authorization_code"},
                                             {"redirect_uri", kRedirect},
                                             {"code", *code}})
                   .SendBlocking();
  ASSERT_TRUE(token.ok()) << token.body;
  Reply t = Parse(token);
  std::string access = t.data()["access_token"];
  EXPECT_EQ(t.data()["token_type"], "Bearer");

  auto user = engine::WebRequest::Get(servers_->PayoutUrl() + "v0/oauth2/user").Header("Authorization", "Bearer " + access).SendBlocking();
  ASSERT_TRUE(user.ok());
  // No SetUser call is made in this test, so this is the name the service starts with.
  EXPECT_EQ(Parse(user).data()["gamertag"], "devplayer");
  auto forged = engine::WebRequest::Get(servers_->PayoutUrl() + "v0/oauth2/user").Header("Authorization", "Bearer x").SendBlocking();
  EXPECT_EQ(forged.status, 401);
  // The same code again, as JSON this time.
  auto again = engine::WebRequest::PostJson(servers_->PayoutUrl() + "v0/oauth2/token",
                                            json({{"client_id", "pintower-local"},
                                                  {"code_verifier", verifier},
                                                  {"grant_type", "authorization_code"},
                                                  {"redirect_uri", kRedirect},
                                                  {"code", *code}})
                                                .dump())
                   .SendBlocking();
  EXPECT_EQ(again.status, 400);
  // The JSON body repeats the correct values, so the refusal has to come from the code being spent
  // by the form request.
  EXPECT_EQ(Parse(again).errorName(), "invalid_grant");
}

TEST_F(PayoutTest, DatabaseStoresJsonByPath) {
  const std::string base = servers_->DatabaseUrl();
  json user = {{"GamerTag", "a b/c"}, {"Email", "x@y.test"}};
  // The slash in the key must be escaped to stay inside one path segment. The store then holds the
  // document under the decoded key, without ".json".
  auto put = engine::WebRequest::PutJson(base + engine::Url::Escape("a b/c") + ".json", user.dump()).SendBlocking();
  ASSERT_TRUE(put.ok()) << put.error;
  EXPECT_EQ(json::parse(put.body), user);
  EXPECT_EQ(servers_->store().Document("a b/c"), user.dump());
  auto get = engine::WebRequest::Get(base + engine::Url::Escape("a b/c") + ".json").SendBlocking();
  EXPECT_EQ(json::parse(get.body), user);
  // A document that does not exist reads as JSON null, not as an error page.
  EXPECT_EQ(engine::WebRequest::Get(base + "nobody.json").SendBlocking().body, "null");

  // Bad JSON gives 400 and a path without the ".json" ending gives 404. Neither may store anything
  // under "x", which the last check confirms.
  EXPECT_EQ(engine::WebRequest::PutJson(base + "x.json", "{broken").SendBlocking().status, 400);
  EXPECT_EQ(engine::WebRequest::PutJson(base + "x", "{}").SendBlocking().status, 404);
  EXPECT_FALSE(servers_->store().Document("x"));
}

TEST_F(PayoutTest, WorldTimeFollowsTheServerClock) {
  auto read = [&] {
    auto r = engine::WebRequest::Get(servers_->WorldTimeUrl() + "api/ip").SendBlocking();
    EXPECT_TRUE(r.ok()) << r.error;
    json j = json::parse(r.body, nullptr, false);
    // An empty object stands in for an unusable reply, so looking up "datetime" yields null and
    // fails the ASSERT instead of throwing.
    return j.is_object() ? j : json::object();
  };
  json now = read();
  ASSERT_TRUE(now["datetime"].is_string());
  const std::string iso = now["datetime"];
  // The length is 10 for the date, 1 for the T, 12 for the time with milliseconds and 6 for the
  // offset.
  EXPECT_EQ(iso.size(), 29u) << iso;  // 2026-12-23T02:44:52.123+00:00
  EXPECT_EQ(iso.substr(iso.size() - 6), "+00:00");
  // The milliseconds sit at index 20, after the dot at 19. Joined to unixtime they must rebuild
  // the same text: 1797993892 and 123 give 1797993892123, the value formatted below.
  EXPECT_EQ(iso, tools::WorldTimeService::IsoUtc(int64_t(now["unixtime"]) * 1000 + std::stoi(iso.substr(20, 3))));

  servers_->clock().SetOffsetSeconds(tools::DevClock::kSecondsPerDay);
  int64_t later = read()["unixtime"];
  // Real time passes between the two reads, so a few seconds more than a day are allowed.
  EXPECT_NEAR(double(later - int64_t(now["unixtime"])), 86400.0, 5.0);
  EXPECT_EQ(tools::WorldTimeService::IsoUtc(1797993892123), "2026-12-23T02:44:52.123+00:00");
  EXPECT_EQ(tools::WorldTimeService::IsoUtc(0), "1970-01-01T00:00:00.000+00:00");
}

TEST(DevCertificates, EnsureKeepsAGoodSetAndRemakesAnIncompleteOne) {
  std::string dir = MakeTempDir() + "/certs";
  tools::DevCertificatePaths p;
  std::string error;
  ASSERT_TRUE(tools::DevCertificates::Ensure(dir, &p, &error)) << error;
  std::string ca = ReadFile(p.caCert);
  ASSERT_NE(ca.find("BEGIN CERTIFICATE"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(p.serverKey).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  ASSERT_TRUE(tools::DevCertificates::Ensure(dir, &p, &error));
  EXPECT_EQ(ReadFile(p.caCert), ca);
  std::filesystem::remove(p.serverKey);
  ASSERT_TRUE(tools::DevCertificates::Ensure(dir, &p, &error));
  // Losing the server key alone makes a new authority too, so anyone who loaded the old ca.pem has
  // to load it again.
  EXPECT_NE(ReadFile(p.caCert), ca);
  EXPECT_TRUE(std::filesystem::exists(p.serverKey));
  // dir is the "certs" folder inside the temporary directory, so its parent is what has to go.
  std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

}  // namespace
}  // namespace devtest
