#pragma once
// Stand-in for the payout service's sign-in: the OAuth 2.0 authorization-code steps with PKCE S256.
// The authorize step signs in the configured stand-in user at once (no pages) and redirects to the
// redirect_uri with code and state; the token step checks the code (single use, 10 minutes), the client,
// the redirect address and that base64url(SHA-256(verifier)) equals the challenge.
#include <mutex>
#include <optional>
#include <string>

#include "tools/devservers/DevStore.h"

namespace httplib {
class Server;
}

namespace tools {

class DevClock;

struct PayoutTokenRequest {
  std::string clientId, codeVerifier, grantType, redirectUri, code;
};

struct PayoutServiceOptions {
  std::string clientId = "pintower-local";
  std::string gamertag = "devplayer";
  std::string email = "devplayer@pintower.test";
};

class PayoutService {
 public:
  static constexpr int64_t kCodeLifetimeSeconds = 600;
  static constexpr int64_t kTokenLifetimeSeconds = 3600;

  PayoutService(DevStore& store, DevClock& clock, PayoutServiceOptions options);
  void Register(httplib::Server& server);

  // Who the authorize step signs in from now on.
  void SetUser(const std::string& gamertag, const std::string& email);
  const std::string& clientId() const { return options_.clientId; }

  // The token step. On success the user and a new access token; otherwise nullopt and an OAuth error
  // name ("invalid_grant", ...) with a description.
  std::optional<DevPayoutUser> Exchange(const PayoutTokenRequest& request, std::string* accessToken,
                                        std::string* errorName, std::string* errorText);

 private:
  DevStore& store_;
  DevClock& clock_;
  PayoutServiceOptions options_;
  std::mutex userMutex_;
};

}  // namespace tools
