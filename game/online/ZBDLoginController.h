#pragma once
// Links the payout account: OAuth 2.0 authorization code with PKCE S256 and a state check. The browser
// is opened on the authorize address; the service redirects to redirectUrl, which comes back as a deep
// link (on desktop: the loopback DeepLinkListener when redirectUrl is "http://127.0.0.1:<port>/...").
// The code is exchanged by the account service's "getUserData" script.
//
// The verifier and state wait in the preference store between leaving for the browser and returning,
// and leave it once the code is exchanged (either way), refused or expired; a state is single-use and
// never empty. The exchange goes through the account service, so a code that comes back before the
// account login has succeeded (always so when the link starts the game) waits for it, in memory, for at
// most kCodeWaitSeconds. Neither the verifier, the state, the code nor the redirect's query are ever
// logged.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"

namespace engine {
class DeepLinkListener;
class Text;
}  // namespace engine

namespace game {

class ZBDLoginController : public SingletonMono<ZBDLoginController> {
 public:
  static constexpr const char* kBaseUrlSetting = "online.payout.url";
  static constexpr const char* kClientIdSetting = "online.payout.clientId";
  static constexpr const char* kRedirectSetting = "online.payout.redirectUrl";
  static constexpr const char* kVerifierKey = "verifier";
  static constexpr const char* kStateKey = "state";
  // Authorization codes live minutes at the service; one older than this is not worth exchanging.
  static constexpr int64_t kCodeWaitSeconds = 600;

  std::string baseUrl, clientId, redirectUrl;
  std::string zbdTag, zbdEmail;
  engine::Handle<engine::Text> emailText, GamerTagText;
  bool LoggedIn = false;
  bool WannaUseFirebase = true;

  ZBDLoginController();
  ~ZBDLoginController() override;

  static ZBDLoginController* Instance() { return Registered(); }
  bool KeepAlive() const override { return true; }

  // A link the game was started with, handled as soon as the controller wakes.
  static void SetLaunchLink(const std::string& url);

  // Answers whether the browser was asked to open the sign-in (false: not configured, or no browser).
  bool StartLogin();
  void OnDeepLink(const std::string& url);
  // The authorize address with the challenge and state, as the browser gets it.
  std::string AuthorizeUrl(const std::string& challenge, const std::string& state) const;
  // The same with the challenge and state values replaced by "<redacted>" (the "zbdOauthUrl:" line).
  static std::string Redacted(const std::string& authorizeUrl);
  // Whether url is the redirect address itself, followed by nothing, a query or a fragment.
  bool IsRedirect(const std::string& url) const;
  bool ListeningForLinks() const;
  // A code came back and waits for the account login.
  bool WaitingForAccount() const { return !waitingCode_.empty(); }

  static void ResetForTests();

 protected:
  void OnAwake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void EnsureListening();
  void Forget();
  void ExchangeCode(const std::string& code, const std::string& verifier);

  std::unique_ptr<engine::DeepLinkListener> listener_;
  std::string waitingCode_;
  int64_t codeArrivedAt_ = 0;
  bool exchanging_ = false;
};

}  // namespace game
