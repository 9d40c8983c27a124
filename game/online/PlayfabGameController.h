#pragma once
// The online points account of this run: logs in with the device id, keeps the sats balance ("PT") and
// today's withdrawn total ("SR"), and runs every change through the account service's cloud scripts.
// Nothing of the account is saved on the device. Panels and texts are optional: without them the logic
// runs the same and the last notice and bar are readable from the fields below.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"
#include "game/online/AccountClient.h"

namespace engine {
class GameObject;
class Text;
class InputField;
class Slider;
}  // namespace engine

namespace game {

struct ResponseData;

class PlayfabGameController : public SingletonMono<PlayfabGameController> {
 public:
  static constexpr const char* kNotEnoughBalance = "NOT ENOUGH BALANCE!";
  static constexpr const char* kWithdrawSuccessful = "WITHDRAW SUCCESSFUL!";
  static constexpr const char* kLoginWithPayout = "please login with ZEBEDEE";
  static constexpr const char* kNameTaken = "*Name is already exist.";
  static constexpr const char* kDailyLimitReached = "You have reached today's withdrawal limit.";
  // The localized notice when the payout sign-in could not be opened (no browser, or not set up).
  static constexpr const char* kSignInFailedTerm = "Sats_SignIn_Failed";
  static constexpr const char* kScoreStatistic = "PlayerScore";

  int Totalsats = 0;
  int satsRedeemed = 0;
  int totalSatoshiRedeemed = 0;
  int satsRedeemedValue = 200;
  int satoshiToDetuct = 0;
  int ShowTournamentPanel = 0;
  bool WannaUseLeaderboard = true;
  std::string titleId;  // used when the title id setting is empty
  AccountClient::InfoRequest info;
  // The welcome panel was shown in this run (at the run's first successful login).
  static inline bool EarnSatBool = false;

  engine::Handle<engine::GameObject> loding_canva, WithdrawPanel, UserNamePanel, TournamentPanel, SharePanel,
      LuckyWheelPanel, LeaderboardPanel, EarnSatPanel, NoticeBox;
  engine::Handle<engine::InputField> UserNameField;
  engine::Handle<engine::Text> UserNoticeText, RedeemSatsTxt, ErrorMsg, NoticeMsg, FillText;
  engine::Handle<engine::Slider> FillSlider;

  // State shown by the panels.
  bool loginFailed = false;
  bool loggingIn = false;
  std::string notice;      // the message box's last text
  std::string userNotice;  // the name panel's notice
  float fillValue = 0;     // the daily bar, 0..1
  std::string fillText;    // "0/200"
  std::optional<std::string> displayName;

  static PlayfabGameController* Instance() { return Registered(); }
  bool KeepAlive() const override { return true; }

  AccountClient& client() { return *client_; }
  bool IsLoggedIn() const { return client_->LoggedIn(); }

  void Login();
  // The failed-login overlay's retry.
  void RetryLogin() { Login(); }
  void AddPoint(int amount);
  void GetPoint();
  void GetSatRedeemed();
  void Withdraw(int amount);
  void WithdrawAll();
  void SetName();
  void SetName(const std::string& name);
  void CheckHighScore(int score);
  void OpenWithdrawPanel();
  void OpenSharePanel();
  void OpenLuckyWheelPanel();
  void OpenLeaderboardPanel();
  std::string BalanceText() const { return std::to_string(Totalsats) + " sats"; }

  static void ResetForTests() { EarnSatBool = false; }

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;

 private:
  void OnLogin(const LoginResult& r);
  void OnWithdrawResult(const ResponseData& r);
  // Runs a cloud script; onResult sees its parsed result record while this controller lives. A failed
  // call or an unreadable record is logged and changes nothing.
  void RunScript(const std::string& fn, const std::string& paramJson, bool playStream,
                 std::function<void(PlayfabGameController&, const ResponseData&)> onResult,
                 std::function<void(PlayfabGameController&)> onFailure = {});
  void OnGetterResult(const ResponseData& r);
  void OnHasDayPassed(const ResponseData& r);
  void ShowNotice(const std::string& text);
  void RefreshBar();
  static void Show(const engine::Handle<engine::GameObject>& panel, bool on);
  static void Queue(const engine::Handle<engine::GameObject>& panel);

  std::unique_ptr<AccountClient> client_ = std::make_unique<AccountClient>("", "");
  bool withdrawInFlight_ = false;
  std::string lastLoginFailure_;  // the report last logged as a warning
};

}  // namespace game
