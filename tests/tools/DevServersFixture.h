/*
 * Gives each test its own running servers and data directory, while one set of certificates serves
 * the whole suite. The helpers build on one another: Call posts to the account service, Login gets
 * a ticket through it, and Script passes that ticket on to run a cloud script function. Linking a
 * payout account joins two paths, since Authorize obtains a code by redirect and GetUserData
 * spends it through Script. Servers must be up before a helper is called, as the addresses come
 * from servers_.
 */
#pragma once
// The stand-in servers started in process for one test, reached over loopback TLS with certificate
// checks on (the authority is made once per test program run).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/Pkce.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tools/devservers/DevCertificates.h"
#include "tools/devservers/DevClock.h"
#include "tools/devservers/DevServers.h"
#include "tools/devservers/DevStore.h"
#include "tools/devservers/WorldTimeService.h"

namespace devtest {

using nlohmann::json;

// mkdtemp replaces the X's in place, so pattern holds the real name afterwards. An empty result
// means the directory could not be made.
inline std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-devservers-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

class DevServersTest : public ::testing::Test {
 protected:
  static constexpr const char* kRedirect = "pintower://zbd/login";

  static void SetUpTestSuite() {
    certDir() = MakeTempDir();
    std::string error;
    ASSERT_TRUE(tools::DevCertificates::Create(certDir(), &certs(), &error)) << error;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(certDir(), ec);
  }
  void SetUp() override {
    dataDir_ = MakeTempDir();
    ASSERT_FALSE(dataDir_.empty());
    // A failed ASSERT inside StartServers returns from that function alone, but it still counts as
    // fatal, so gtest skips the test body.
    StartServers();
    engine::WebRequests::SetCaBundle(certs().caCert);
  }
  void TearDown() override {
    // The servers go first, so that they are gone before their data directory is deleted.
    servers_.reset();
    engine::WebRequests::Shutdown();
    engine::WebRequests::SetCaBundle("");
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  void StartServers() {
    // When called again within a test, this destroys the earlier servers before the new ones
    // start, and they start on the same dataDir_.
    servers_ = std::make_unique<tools::DevServers>();
    tools::DevServersOptions o;
    o.dataDir = dataDir_;
    o.certFile = certs().serverCert;
    o.keyFile = certs().serverKey;
    std::string error;
    ASSERT_TRUE(servers_->Start(o, &error)) << error;
  }

  struct Reply {
    long status = 0;
    json body;
    // The const operator[] does not insert a missing key; "data" has to be there, so use this on
    // replies known to carry it.
    const json& data() const { return body["data"]; }
    std::string errorName() const {
      if (!body.is_object() || !body.contains("error") || !body["error"].is_object()) return "";
      const json& e = body["error"];
      return e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
    }
  };
  static Reply Parse(const engine::WebResponse& r) {
    Reply out;
    out.status = r.status;
    // With exceptions off, a body that is not JSON becomes a discarded value. It is no object, so
    // errorName answers "" for it.
    out.body = json::parse(r.body, nullptr, false);
    return out;
  }
  Reply Call(const std::string& call, const json& body, const std::string& ticket = "") {
    auto req = engine::WebRequest::PostJson(servers_->AccountUrl() + "Client/" + call, body.dump());
    if (!ticket.empty()) req.Header("X-Authorization", ticket);
    return Parse(req.SendBlocking());
  }

  struct Player {
    std::string ticket, playfabId;
  };
  Player Login(const std::string& customId) {
    Reply r = Call("LoginWithCustomID", {{"TitleId", "PT000"},
                                         {"CustomId", customId},
                                         {"CreateAccount", true},
                                         {"InfoRequestParameters", {{"GetUserVirtualCurrency", true}}}});
    EXPECT_EQ(r.status, 200) << r.body.dump();
    // EXPECT does not stop the test, so a refused login hands back a player with an empty ticket
    // and id.
    if (r.status != 200) return {};
    return {r.data()["SessionTicket"], r.data()["PlayFabId"]};
  }
  // The cloud script's FunctionResult.
  json Script(const Player& p, const std::string& fn, const json& params = json::object()) {
    Reply r = Call("ExecuteCloudScript", {{"FunctionName", fn}, {"FunctionParameter", params}, {"GeneratePlayStreamEvent", false}},
                   p.ticket);
    EXPECT_EQ(r.status, 200) << fn << ": " << r.body.dump();
    return r.status == 200 ? r.data()["FunctionResult"] : json();
  }
  // The script returns the number as text, which is why it is read as a string first; a missing or
  // non-string value throws here.
  int64_t Points(const Player& p) { return std::stoll(Script(p, "getPoints")["data"].get<std::string>()); }
  int64_t Redeemed(const Player& p) { return std::stoll(Script(p, "getsatRedeemed")["data"].get<std::string>()); }

  // The authorize step as the browser makes it; answers the redirect's Location.
  std::string Authorize(const std::string& challenge, const std::string& state, const std::string& method = "S256",
                        const std::string& clientId = "pintower-local") {
    // Only the redirect is escaped, for its "://". The other values go into the query as they are,
    // so callers must pass text that needs no escaping.
    std::string url = servers_->PayoutUrl() + "v0/oauth2/authorize?redirect_uri=" + engine::Url::Escape(kRedirect) +
                      "&scope=user&client_id=" + clientId + "&response_type=code&code_challenge=" + challenge +
                      "&code_challenge_method=" + method + "&state=" + state;
    engine::WebResponse r = engine::WebRequest::Get(url).SendBlocking();
    // The redirect itself is the answer wanted here, as its target has the game's own scheme. Any
    // other status gives "", which tests read as "not redirected".
    if (r.status != 302) return "";
    return r.Header("location");
  }
  json GetUserData(const Player& p, const std::string& code, const std::string& verifier,
                   const std::string& redirect = kRedirect) {
    return Script(p, "getUserData",
                  {{"client_id", "pintower-local"},
                   {"code_verifier", verifier},
                   {"grant_type", "authorization_code"},
                   {"redirect_uri", redirect},
                   {"code", code}});
  }
  // Links the payout account the way the game does.
  void Link(const Player& p) {
    // The authorize step sees just the challenge; the verifier stays here until the code is
    // exchanged.
    std::string verifier = engine::Pkce::MakeVerifier();
    std::string location = Authorize(engine::Pkce::Challenge(verifier), "st");
    auto code = engine::Url::QueryParam(location, "code");
    ASSERT_TRUE(code) << location;
    ASSERT_EQ(GetUserData(p, *code, verifier)["success"], true);
  }
  int64_t Today() { return servers_->clock().Day(); }

  // Function-local statics let the suite-wide state live in a header without a separate
  // definition, and keep it between the static setup and the tests.
  static std::string& certDir() {
    static std::string d;
    return d;
  }
  static tools::DevCertificatePaths& certs() {
    static tools::DevCertificatePaths c;
    return c;
  }

  std::string dataDir_;
  std::unique_ptr<tools::DevServers> servers_;
};

}  // namespace devtest
