/*
 * Links a payout account by an OAuth authorization-code sign-in with PKCE. StartLogin stores a
 * fresh verifier and state in the preferences and opens the browser; the answer returns to
 * OnDeepLink, from the loopback listener or as the link the game was launched with. A code whose
 * state matches is exchanged through the account controller's cloud script, at once or, while that
 * account is not logged in, later from Update. The stored pair marks a sign-in as pending and lets
 * it outlive a restart, and Forget ends it.
 */
#include "game/online/ZBDLoginController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeepLinkListener.h"
#include "engine/net/Pkce.h"
#include "engine/net/Url.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/online/FireBaseDatabaseController.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/ResponseData.h"
#include "game/online/ServerText.h"

namespace game {

namespace {
constexpr const char* kTag = "[ZBDLoginController] ";
// Kept outside the controller so the link can be set before one exists; OnAwake takes it from
// here.
std::string& LaunchLink() {
  static std::string link;
  return link;
}
engine::Preferences& Prefs() { return engine::Preferences::Main(); }

// The port of "http://127.0.0.1:<port>/...", else 0.
int LoopbackPort(const std::string& url) {
  const std::string prefix = "http://127.0.0.1:";
  if (url.rfind(prefix, 0) != 0) return 0;
  int port = 0;
  size_t i = prefix.size();
  // Stopping once the value reaches 65536 keeps a long run of digits from overflowing: 700000
  // stops at 70000, and the digit left over is not '/', so the result is 0.
  for (; i < url.size() && url[i] >= '0' && url[i] <= '9' && port < 65536; ++i) port = port * 10 + (url[i] - '0');
  if (i == prefix.size() || (i < url.size() && url[i] != '/') || port <= 0 || port > 65535) return 0;
  return port;
}
}  // namespace

ZBDLoginController::ZBDLoginController() = default;
ZBDLoginController::~ZBDLoginController() = default;

void ZBDLoginController::SetLaunchLink(const std::string& url) { LaunchLink() = url; }

void ZBDLoginController::ResetForTests() { LaunchLink().clear(); }

void ZBDLoginController::OnAwake() {
  baseUrl = engine::Settings::GetString(kBaseUrlSetting, baseUrl);
  if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
  clientId = engine::Settings::GetString(kClientIdSetting, clientId);
  redirectUrl = engine::Settings::GetString(kRedirectSetting, redirectUrl);
  // A sign-in left in the browser by the previous run can still come back.
  if (!Prefs().GetString(kStateKey, "").empty()) {
    // Registered secrets last only for a run, so those of a sign-in begun earlier must be
    // registered again before its answer arrives.
    ServerText::HoldSecret(Prefs().GetString(kStateKey, ""));
    ServerText::HoldSecret(Prefs().GetString(kVerifierKey, ""));
    EnsureListening();
  }
  // Handled after the settings are read, because the link is compared with redirectUrl.
  if (!LaunchLink().empty()) {
    std::string link = LaunchLink();
    // Cleared before it is handled, so a controller that wakes later does not get the same link
    // again.
    LaunchLink().clear();
    OnDeepLink(link);
  }
}

void ZBDLoginController::OnDestroy() {
  if (listener_) listener_->Stop();
  SingletonMono::OnDestroy();
}

void ZBDLoginController::EnsureListening() {
  // The loopback redirect listener runs only while a sign-in can come back, so game runs without one
  // never hold the port.
  if (ListeningForLinks()) return;
  const int port = LoopbackPort(redirectUrl);
  if (!port) return;
  listener_ = std::make_unique<engine::DeepLinkListener>();
  engine::Handle<ZBDLoginController> self(this);
  // A failed start drops the listener but does not stop the sign-in: StartLogin still opens the
  // browser, and the next call here tries the port again.
  if (!listener_->Start(port, [self](const std::string& url) {
        if (ZBDLoginController* z = self.Get()) z->OnDeepLink(url);
      }))
    listener_.reset();
}

bool ZBDLoginController::ListeningForLinks() const { return listener_ && listener_->IsRunning(); }

// The challenge and state go in unescaped: an S256 challenge is base64url text and a UUID is hex
// digits and hyphens, all allowed in a query.
std::string ZBDLoginController::AuthorizeUrl(const std::string& challenge, const std::string& state) const {
  return baseUrl + "v0/oauth2/authorize?redirect_uri=" + engine::Url::Escape(redirectUrl) +
         "&scope=user&client_id=" + engine::Url::Escape(clientId) + "&response_type=code&code_challenge=" + challenge +
         "&code_challenge_method=S256&state=" + state;
}

std::string ZBDLoginController::Redacted(const std::string& url) {
  std::string out = url;
  for (const char* name : {"code_challenge=", "state="}) {
    size_t at = 0;
    while ((at = out.find(name, at)) != std::string::npos) {
      // Only a whole parameter name: after '?' or '&'.
      if (at == 0 || (out[at - 1] != '?' && out[at - 1] != '&')) {
        // A match inside a longer name, as in "xstate=", is stepped over by one character and
        // keeps its value.
        at += 1;
        continue;
      }
      size_t start = at + std::char_traits<char>::length(name);
      size_t end = out.find_first_of("&#", start);
      if (end == std::string::npos) end = out.size();
      out.replace(start, end - start, "<redacted>");
      // The search goes on behind the name just handled, so it is not found twice;
      // "?state=abc&x=1" becomes "?state=<redacted>&x=1".
      at = start;
    }
  }
  return out;
}

bool ZBDLoginController::IsRedirect(const std::string& url) const {
  if (redirectUrl.empty() || url.compare(0, redirectUrl.size(), redirectUrl) != 0) return false;
  // The prefix must end where the address ends: a redirect ending in "/cb" accepts "/cb?code=x"
  // and "/cb#x" but not "/cbx".
  return url.size() == redirectUrl.size() || url[redirectUrl.size()] == '?' || url[redirectUrl.size()] == '#';
}

// Both keys go in one batch, as OnDeepLink needs the pair and treats a missing half as no pending
// sign-in.
void ZBDLoginController::Forget() {
  waitingCode_.clear();
  Prefs().WriteBatch({engine::PrefWrite::Delete(kVerifierKey), engine::PrefWrite::Delete(kStateKey)});
}

// True means only that the browser was opened; the outcome arrives later through OnDeepLink and
// shows in LoggedIn.
bool ZBDLoginController::StartLogin() {
  if (baseUrl.empty() || clientId.empty() || redirectUrl.empty()) {
    engine::Log::Error(std::string(kTag) + "payout login is not configured; skipped");
    return false;
  }
  std::string verifier = engine::Pkce::MakeVerifier();
  std::string state = engine::Crypto::UuidV4();
  if (verifier.empty() || state.empty()) {
    engine::Log::Error(std::string(kTag) + "no randomness for the payout login; skipped");
    return false;
  }
  // A code still waiting belongs to the sign-in this one replaces.
  waitingCode_.clear();
  // Written before the browser opens, since the answer is checked against the stored pair and may
  // reach a later run. Overwriting the old pair also makes a late return from an earlier sign-in
  // fail the state check.
  if (!Prefs().WriteBatch({engine::PrefWrite::String(kVerifierKey, verifier), engine::PrefWrite::String(kStateKey, state)})) {
    engine::Log::Error(std::string(kTag) + "could not keep the login state; skipped");
    return false;
  }
  ServerText::HoldSecret(verifier);
  ServerText::HoldSecret(state);
  const std::string challenge = engine::Pkce::Challenge(verifier);
  ServerText::HoldSecret(challenge);
  EnsureListening();
  std::string url = AuthorizeUrl(challenge, state);
  engine::Log::Info(std::string(kTag) + "zbdOauthUrl:" + Redacted(url));
  if (!engine::Browser::Open(url)) {
    engine::Log::Error(std::string(kTag) + "the browser did not open; payout login dropped");
    Forget();
    return false;
  }
  return true;
}

// The checks run from cheapest to most specific, and a link that fails one before the code is read
// leaves the pending sign-in untouched, so a stray link cannot cancel it.
void ZBDLoginController::OnDeepLink(const std::string& url) {
  if (!IsRedirect(url)) {
    engine::Log::Info(std::string(kTag) + "deep link for another address ignored");
    return;
  }
  std::string stored = Prefs().GetString(kStateKey);
  std::string verifier = Prefs().GetString(kVerifierKey);
  if (stored.empty() || verifier.empty()) {
    engine::Log::Warning(std::string(kTag) + "deep link without a pending payout login ignored");
    return;
  }
  std::optional<std::string> state = engine::Url::QueryParam(url, "state");
  // The state ties the link to the request this device sent; a link with another state or none is
  // ignored.
  if (!state || *state != stored) {
    engine::Log::Warning(std::string(kTag) + "deep link with a state that does not match ignored");
    return;
  }
  if (exchanging_ || !waitingCode_.empty()) {
    // The same return twice (a reload of the redirect page): the first one is already being handled.
    engine::Log::Info(std::string(kTag) + "deep link for a payout login already under way ignored");
    return;
  }
  std::optional<std::string> code = engine::Url::QueryParam(url, "code");
  // Registered before anything from this link is logged, as the error text could repeat it.
  if (code) ServerText::HoldSecret(*code);
  if (!code || code->empty()) {
    // The state matched but no code came, so this is the final answer to the sign-in and the
    // stored pair is dropped.
    Forget();
    std::string error = engine::Url::QueryParam(url, "error").value_or("no code");
    engine::Log::Warning(std::string(kTag) + "payout login refused: " + ServerText::ForLog(error));
    return;
  }
  PlayfabGameController* account = PlayfabGameController::Instance();
  if (!account || !account->IsLoggedIn()) {
    // At a cold start the account login is still under way; it may also have failed and be retried.
    waitingCode_ = *code;
    codeArrivedAt_ = engine::Device::UnixTimeSeconds();
    engine::Log::Info(std::string(kTag) + "payout login waits for the account login");
    return;
  }
  ExchangeCode(*code, verifier);
}

void ZBDLoginController::Update() {
  if (waitingCode_.empty()) return;
  const int64_t waited = engine::Device::UnixTimeSeconds() - codeArrivedAt_;
  // The wait is measured on the device clock, so the limit holds both ways: a clock set far back
  // gives a large negative wait and drops the code instead of keeping it for long.
  if (waited > kCodeWaitSeconds || waited < -kCodeWaitSeconds) {
    engine::Log::Warning(std::string(kTag) + "payout login expired while waiting for the account login; dropped");
    Forget();
    return;
  }
  PlayfabGameController* account = PlayfabGameController::Instance();
  if (!account || !account->IsLoggedIn()) return;
  const std::string verifier = Prefs().GetString(kVerifierKey);
  const std::string code = std::move(waitingCode_);
  // A moved-from string has no guaranteed content, and emptiness is what tells Update and
  // OnDeepLink that no code waits. Clearing before the exchange also keeps the next frame from
  // sending the code again.
  waitingCode_.clear();
  if (verifier.empty()) {
    engine::Log::Warning(std::string(kTag) + "payout login lost its verifier while waiting; dropped");
    Forget();
    return;
  }
  ExchangeCode(code, verifier);
}

void ZBDLoginController::ExchangeCode(const std::string& code, const std::string& verifier) {
  PlayfabGameController* account = PlayfabGameController::Instance();
  if (!account || !account->IsLoggedIn()) return;
  // Set before the call, so a reload of the redirect page during the exchange is ignored by
  // OnDeepLink; the reply resets it.
  exchanging_ = true;
  nlohmann::json params = {{"client_id", clientId},
                           {"code_verifier", verifier},
                           {"grant_type", "authorization_code"},
                           {"redirect_uri", redirectUrl},
                           {"code", code}};
  engine::Handle<ZBDLoginController> self(this);
  // Remembers which sign-in this exchange belongs to. If StartLogin stores a new state before the
  // reply, the two differ and the new verifier is not deleted.
  const std::string state = Prefs().GetString(kStateKey);
  account->client().ExecuteCloudScript("getUserData", params.dump(), false, [self, state](const CloudScriptResult& r) {
    ZBDLoginController* z = self.Get();
    if (!z) return;
    // The code is spent (or refused) now, whatever the answer says; a sign-in started meanwhile stays.
    z->exchanging_ = false;
    if (Prefs().GetString(kStateKey) == state) z->Forget();
    if (!r.ok) {
      engine::Log::Warning(std::string(kTag) + "getUserData failed: " + r.report);
      return;
    }
    std::optional<ResponseData> d = ResponseData::Parse(r.functionResultJson, "[ZBDLoginController]");
    if (!d) return;
    nlohmann::json data = nlohmann::json::parse(d->dataJson, nullptr, false);
    // When the data is not an object both lookups give data.end(), so the test below rejects it
    // like a record without the fields.
    auto email = data.is_object() ? data.find("email") : data.end();
    auto tag = data.is_object() ? data.find("gamertag") : data.end();
    if (!d->success || email == data.end() || tag == data.end() || !email->is_string() || !tag->is_string()) {
      // Only the error's name: the rest of the text is the service's and may quote what was sent.
      std::string reason = d->data.substr(0, d->data.find(':'));
      engine::Log::Warning(std::string(kTag) + "getUserData failed: " +
                           (reason.empty() ? "unreadable result" : ServerText::ForLog(reason)));
      return;
    }
    // Reached only when both fields are present as text, so a failed exchange leaves the identity
    // of an earlier link as it was.
    z->LoggedIn = true;
    z->zbdEmail = email->get<std::string>();
    z->zbdTag = tag->get<std::string>();
    if (z->emailText) z->emailText->text = z->zbdEmail;
    if (z->GamerTagText) z->GamerTagText->text = z->zbdTag;
    engine::Log::Info(std::string(kTag) + "payout account linked");
    if (z->WannaUseFirebase) {
      if (FireBaseDatabaseController* db = FireBaseDatabaseController::Instance()) db->WriteUser(z->zbdTag, z->zbdEmail);
      else engine::Log::Warning(std::string(kTag) + "no database controller; identity not written");
    }
  });
}

}  // namespace game
