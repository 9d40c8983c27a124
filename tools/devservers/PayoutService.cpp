/*
 * Runs a sign-in in three HTTP steps: authorize hands out a code, token trades it for a bearer
 * token, and user turns that token into an email and a gamertag. Codes and tokens live in
 * DevStore, and the saved code carries the client, redirect address, challenge and user from the
 * first step to the second. Expiry is measured on DevClock, so moving that clock ages both. The
 * configured user can change while requests are served, so userMutex_ guards it.
 */
#include "tools/devservers/PayoutService.h"

#include "engine/net/Crypto.h"
#include "engine/net/Pkce.h"
#include "engine/net/Url.h"
#include "tools/devservers/ApiReply.h"
#include "tools/devservers/DevClock.h"

using nlohmann::json;

namespace tools {

namespace {

// 32 bytes, the size of a SHA-256 digest, take 43 base64url characters without padding: 42
// characters hold only 252 of the 256 bits. Testing the text length too turns away a padded
// 44-character form, whatever the decoder accepts.
bool IsBase64UrlOf32Bytes(const std::string& s) {
  auto decoded = engine::Crypto::Base64UrlDecode(s);
  return s.size() == 43 && decoded && decoded->size() == 32;
}

// Joins with & when the base already has a query: "cb?x=1" and "code=A" give "cb?x=1&code=A",
// while "cb" gives "cb?code=A". Values in the query must already be escaped.
std::string WithQuery(const std::string& base, const std::string& query) {
  return base + (base.find('?') == std::string::npos ? "?" : "&") + query;
}

}  // namespace

PayoutService::PayoutService(DevStore& store, DevClock& clock, PayoutServiceOptions options)
    : store_(store), clock_(clock), options_(std::move(options)) {}

// Codes saved earlier keep their old user, because Exchange reads the user from the code's record
// and not from the options.
void PayoutService::SetUser(const std::string& gamertag, const std::string& email) {
  std::lock_guard lock(userMutex_);
  options_.gamertag = gamertag;
  options_.email = email;
}

void PayoutService::Register(httplib::Server& server) {
  server.Get("/v0/oauth2/authorize", [this](const httplib::Request& req, httplib::Response& res) {
    std::string redirect = req.get_param_value("redirect_uri");
    std::string state = req.get_param_value("state");
    if (req.get_param_value("client_id") != options_.clientId) {
      ApiReply::Fail(res, 400, "invalid_client", "Unknown client_id.");
      return;
    }
    if (redirect.empty()) {
      ApiReply::Fail(res, 400, "invalid_request", "redirect_uri is required.");
      return;
    }
    // Once client and redirect address are known, errors go back through the redirect, with state
    // echoed so the client can match the answer to its request.
    auto redirectError = [&](const std::string& error, const std::string& text) {
      res.set_redirect(WithQuery(redirect, "error=" + engine::Url::Escape(error) + "&error_description=" +
                                               engine::Url::Escape(text) + "&state=" + engine::Url::Escape(state)));
    };
    if (req.get_param_value("response_type") != "code") return redirectError("unsupported_response_type", "Use code.");
    if (req.get_param_value("code_challenge_method") != "S256")
      return redirectError("invalid_request", "code_challenge_method must be S256.");
    std::string challenge = req.get_param_value("code_challenge");
    if (!IsBase64UrlOf32Bytes(challenge)) return redirectError("invalid_request", "Bad code_challenge.");
    if (state.empty()) return redirectError("invalid_request", "state is required.");

    DevAuthCode c;
    c.clientId = options_.clientId;
    c.redirectUri = redirect;
    c.challenge = challenge;
    {
      // Both fields are copied under one lock, so a concurrent SetUser cannot pair one user's
      // gamertag with another's email.
      std::lock_guard lock(userMutex_);
      c.gamertag = options_.gamertag;
      c.email = options_.email;
    }
    c.expires = clock_.UnixSeconds() + kCodeLifetimeSeconds;
    std::string code = engine::Crypto::Base64Url(engine::Crypto::RandomBytes(24));
    store_.SaveCode(code, c);
    res.set_redirect(WithQuery(redirect, "code=" + engine::Url::Escape(code) + "&state=" + engine::Url::Escape(state)));
  });

  server.Post("/v0/oauth2/token", [this](const httplib::Request& req, httplib::Response& res) {
    PayoutTokenRequest t;
    // With exceptions off, a body that is not JSON yields a discarded value instead of throwing,
    // and the request is then read as form parameters.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_discarded() && body.is_object()) {
      auto field = [&](const char* name) {
        auto it = body.find(name);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      // The values fill PayoutTokenRequest in its order of declaration. All are strings, so a
      // swapped pair would still compile.
      t = {field("client_id"), field("code_verifier"), field("grant_type"), field("redirect_uri"), field("code")};
    } else {
      t = {req.get_param_value("client_id"), req.get_param_value("code_verifier"), req.get_param_value("grant_type"),
           req.get_param_value("redirect_uri"), req.get_param_value("code")};
    }
    std::string token, errorName, errorText;
    if (!Exchange(t, &token, &errorName, &errorText)) {
      ApiReply::Fail(res, 400, errorName, errorText);
      return;
    }
    ApiReply::Ok(res, {{"access_token", token},
                       {"token_type", "Bearer"},
                       {"expires_in", kTokenLifetimeSeconds},
                       {"scope", "user"}});
  });

  server.Get("/v0/oauth2/user", [this](const httplib::Request& req, httplib::Response& res) {
    std::string auth = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    std::optional<DevPayoutUser> user;
    // rfind from position 0 tests only the start of the header. Without the prefix, user stays
    // empty and the answer is 401.
    if (auth.rfind(prefix, 0) == 0) user = store_.TokenUser(auth.substr(prefix.size()), clock_.UnixSeconds());
    if (!user) {
      ApiReply::Fail(res, 401, "invalid_token", "A valid bearer token is required.");
      return;
    }
    ApiReply::Ok(res, {{"email", user->email}, {"gamertag", user->gamertag}});
  });
}

std::optional<DevPayoutUser> PayoutService::Exchange(const PayoutTokenRequest& request, std::string* accessToken,
                                                     std::string* errorName, std::string* errorText) {
  auto fail = [&](const char* name, const char* text) -> std::optional<DevPayoutUser> {
    *errorName = name;
    *errorText = text;
    return std::nullopt;
  };
  // These two checks come before TakeCode, so failing them does not spend the code.
  if (request.grantType != "authorization_code") return fail("unsupported_grant_type", "Use authorization_code.");
  if (request.code.empty()) return fail("invalid_request", "code is required.");
  // Taken before any other check: a code that met a wrong verifier is spent too.
  std::optional<DevAuthCode> c = store_.TakeCode(request.code);
  if (!c) return fail("invalid_grant", "Unknown or used code.");
  // The expiry second itself is too late: a code issued at 1000 expires at 1600, works at 1599 and
  // is refused at 1600.
  if (c->expires <= clock_.UnixSeconds()) return fail("invalid_grant", "The code has expired.");
  if (request.clientId != c->clientId) return fail("invalid_client", "client_id does not match the code.");
  if (request.redirectUri != c->redirectUri) return fail("invalid_grant", "redirect_uri does not match the code.");
  if (!engine::Pkce::Matches(request.codeVerifier, c->challenge))
    return fail("invalid_grant", "code_verifier does not match the code_challenge.");
  DevPayoutUser user{c->gamertag, c->email};
  std::string token = engine::Crypto::Base64Url(engine::Crypto::RandomBytes(32));
  store_.SaveToken(token, user, clock_.UnixSeconds() + kTokenLifetimeSeconds);
  // accessToken may be null, but errorName and errorText may not: fail writes through both.
  if (accessToken) *accessToken = token;
  return user;
}

}  // namespace tools
