/*
 * Logs the player in, keeps the point balance and the redeemed amount, and runs withdrawals and
 * panels on top of them. Start calls Login, and a successful reply in OnLogin sets off the
 * profile, day and leaderboard requests. Server actions go through RunScript, which parses the
 * reply and hands it to a callback if the controller still exists. satsRedeemed follows the
 * server, while totalSatoshiRedeemed is the working copy for the withdraw panel, taken when that
 * panel opens. Client calls need OnAwake to have run, since it creates the client.
 */
#include "game/online/PlayfabGameController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/ResponseData.h"
#include "game/online/ServerText.h"
#include "game/online/TimeCashOutMnager.h"
#include "game/ui/DayChecker.h"
#include "game/online/ZBDLoginController.h"
#include "game/ui/PopupQueue.h"

namespace game {

namespace {
constexpr const char* kTag = "[PlayfabGameController] ";
}

void PlayfabGameController::OnAwake() {
  client_ = std::make_unique<AccountClient>();
  if (client_->titleId().empty()) client_->SetTitleId(titleId);
}

void PlayfabGameController::Start() {
  // Asked again so that a titleId assigned after OnAwake still gets in before the first login.
  if (client_->titleId().empty()) client_->SetTitleId(titleId);
  Login();
}

void PlayfabGameController::Login() {
  // One login at a time: a second call while one is out does nothing, and OnLogin lifts the block
  // on success and failure alike.
  if (loggingIn) return;
  Show(loding_canva, true);
  loggingIn = true;
  std::string deviceId = engine::Device::DeviceId();
  engine::Handle<PlayfabGameController> self(this);
  client_->LoginWithCustomID(deviceId, true, info, [self](const LoginResult& r) {
    if (PlayfabGameController* c = self.Get()) c->OnLogin(r);
  });
}

void PlayfabGameController::OnLogin(const LoginResult& r) {
  loggingIn = false;
  if (!r.ok) {
    // The overlay stays over the sats panels; the rest of the game plays on offline.
    loginFailed = true;
    // Once per cause in a run: a retry that fails the same way is debug output.
    const std::string line = std::string(kTag) + "Failed to log in to PlayFab. Error: " + r.report;
    // Compares with the previous failure only, so causes A, A, B, A give a warning, a debug line
    // and two more warnings.
    if (r.report == lastLoginFailure_)
      engine::Log::Debug(line);
    else
      engine::Log::Warning(line);
    lastLoginFailure_ = r.report;
    return;
  }
  loginFailed = false;
  // Forgets the cause, so the same failure after a good login is a warning again.
  lastLoginFailure_.clear();
  engine::Log::Info(std::string(kTag) + "Successfully logged in to PlayFab.");
  // Welcomed once a run, and only when there is an account to earn on: offline nothing pops up.
  if (!EarnSatBool) {
    EarnSatBool = true;
    Queue(EarnSatPanel);
  }
  // A value missing from the reply keeps the earlier one instead of becoming 0.
  if (r.pt) Totalsats = *r.pt;
  if (r.sr) satsRedeemed = *r.sr;
  engine::Handle<PlayfabGameController> self(this);
  client_->GetAccountInfo([self](const AccountInfoResult& info) {
    PlayfabGameController* c = self.Get();
    if (!c) return;
    if (!info.ok) engine::Log::Warning(std::string(kTag) + "Failed to get player profile: " + info.report);
    c->displayName = info.ok ? info.displayName : std::nullopt;
    // Both a failed profile request and a player without a name bring up the name panel.
    if (!info.ok || !info.displayName) Queue(c->UserNamePanel);
  });
  Show(loding_canva, false);
  // Its reply comes after the login's values were stored, so on a new day the 0 set in
  // OnHasDayPassed replaces the redeemed amount from the login.
  RunScript("hasDayPassed", "", false, [](PlayfabGameController& c, const ResponseData& d) { c.OnHasDayPassed(d); });
  if (WannaUseLeaderboard) {
    if (LeaderboardManager* board = LeaderboardManager::instance()) board->Load();
    if (ShowTournamentPanel == 1) Queue(TournamentPanel);
  }
}

void PlayfabGameController::OnHasDayPassed(const ResponseData& d) {
  if (d.success && d.type == "hasDayPassed") {
    satsRedeemed = 0;
    engine::Log::Info(std::string(kTag) + "A day has passed!");
  } else {
    engine::Log::Info(std::string(kTag) + "A day has not passed yet. " + ServerText::ForLog(d.data));
  }
}

// A parsed reply goes to onResult even when its success flag is false, so callbacks have to check
// it themselves. onFailure runs when the call fails or the result cannot be parsed. If the
// controller is gone by then, neither runs.
void PlayfabGameController::RunScript(const std::string& fn, const std::string& paramJson, bool playStream,
                                      std::function<void(PlayfabGameController&, const ResponseData&)> onResult,
                                      std::function<void(PlayfabGameController&)> onFailure) {
  engine::Handle<PlayfabGameController> self(this);
  client_->ExecuteCloudScript(fn, paramJson, playStream,
                              [self, onResult = std::move(onResult), onFailure = std::move(onFailure)](const CloudScriptResult& r) {
    PlayfabGameController* c = self.Get();
    if (!c) return;
    if (!r.ok) {
      engine::Log::Warning(std::string(kTag) + "Failed to execute cloud script. Error: " + r.report);
      if (onFailure) onFailure(*c);
      return;
    }
    std::optional<ResponseData> d = ResponseData::Parse(r.functionResultJson, "[PlayfabGameController]");
    if (d && onResult) onResult(*c, *d);
    else if (!d && onFailure) onFailure(*c);
  });
}

void PlayfabGameController::AddPoint(int amount) {
  if (amount <= 0) {
    engine::Log::Warning(std::string(kTag) + "AddPoint of " + std::to_string(amount) + " skipped");
    return;
  }
  RunScript("addPoint", nlohmann::json{{"amount", amount}}.dump(), false,
            [amount](PlayfabGameController& c, const ResponseData& d) {
              if (!d.success) return;
              // Counted locally at once, then GetPoint fetches the server's figure: 40 plus 15
              // shows 55 until that answer replaces it, and stays 55 if the fetch fails.
              c.Totalsats += amount;
              c.GetPoint();
            });
}

void PlayfabGameController::GetPoint() {
  RunScript("getPoints", "", true, [](PlayfabGameController& c, const ResponseData& d) { c.OnGetterResult(d); });
}

void PlayfabGameController::GetSatRedeemed() {
  RunScript("getsatRedeemed", "", true, [](PlayfabGameController& c, const ResponseData& d) { c.OnGetterResult(d); });
}

// Shared by both getters, so the reply's type decides which count is stored. A missing or negative
// number changes nothing; 0 is accepted.
void PlayfabGameController::OnGetterResult(const ResponseData& d) {
  std::optional<int> v = d.DataInt();
  if (!v || *v < 0) {
    engine::Log::Warning(std::string(kTag) + "cloud script " + d.type + " answered no count; ignored");
    return;
  }
  if (d.type == "getPoints") Totalsats = *v;
  else if (d.type == "getsatRedeemed") satsRedeemed = *v;
  else engine::Log::Warning(std::string(kTag) + "unexpected cloud script result type; ignored");
}

void PlayfabGameController::Withdraw(int /*amount*/) { WithdrawAll(); }

// Checks run in order: payout login, balance, daily limit, then a withdrawal already under way.
// Each one that fails ends the call before anything is sent.
void PlayfabGameController::WithdrawAll() {
  ZBDLoginController* zbd = ZBDLoginController::Instance();
  if (!zbd || !zbd->LoggedIn) {
    if (!zbd) engine::Log::Error(std::string(kTag) + "no payout login in the scene; withdrawal skipped");
    // The player pressed WITHDRAW: a sign-in that cannot start must not look like nothing happened.
    if (!zbd || !zbd->StartLogin()) ShowNotice(engine::Localization::Get(kSignInFailedTerm));
    return;
  }
  if (Totalsats <= 0) {
    ShowNotice(kNotEnoughBalance);
    return;
  }
  int amount = Totalsats;
  // Trims the request to what the cap leaves: with a cap of 1000, 800 redeemed and a balance of
  // 300, 1100 is over, so 200 is asked for. With 1000 redeemed the result is 0 and the limit
  // notice follows.
  if (Totalsats + totalSatoshiRedeemed > satsRedeemedValue) amount = satsRedeemedValue - totalSatoshiRedeemed;
  if (amount <= 0) {
    // The server would refuse it anyway; never ask for nothing.
    ShowNotice(kDailyLimitReached);
    return;
  }
  if (withdrawInFlight_) return;
  withdrawInFlight_ = true;
  // The reply handler books this amount, and the flag above keeps a second withdrawal from
  // overwriting it meanwhile.
  satoshiToDetuct = amount;
  RunScript("withdraw", nlohmann::json{{"amount", amount}}.dump(), false,
            [](PlayfabGameController& c, const ResponseData& d) { c.OnWithdrawResult(d); },
            // The flag only guards double taps while one is out; a failed call must not leave it set.
            [](PlayfabGameController& c) { c.withdrawInFlight_ = false; });
}

void PlayfabGameController::OnWithdrawResult(const ResponseData& d) {
  withdrawInFlight_ = false;
  bool signInFailed = false;
  // Tested before the success flag, so this answer leads to the payout sign-in whatever that flag
  // says.
  if (d.data == kLoginWithPayout) {
    ZBDLoginController* zbd = ZBDLoginController::Instance();
    signInFailed = !zbd || !zbd->StartLogin();
  } else if (d.success && d.type == "withdraw") {
    ShowNotice(kWithdrawSuccessful);
    // The casts matter: in whole numbers 200 / 1000 would be 0, here it adds 0.2.
    fillValue += float(satoshiToDetuct) / float(satsRedeemedValue);
    if (FillSlider) FillSlider->SetValueWithoutNotify(fillValue);
    // Raised before the label and the cap check below, which both read the new total.
    totalSatoshiRedeemed += satoshiToDetuct;
    fillText = std::to_string(totalSatoshiRedeemed) + "/" + std::to_string(satsRedeemedValue);
    if (FillText) FillText->text = fillText;
    GetSatRedeemed();
    if (totalSatoshiRedeemed >= satsRedeemedValue) {
      if (TimeCashOutMnager* cooldown = TimeCashOutMnager::instance()) cooldown->rewardClicked();
      else engine::Log::Warning(std::string(kTag) + "no cash-out timer to start");
      if (DayChecker* day = DayChecker::instance()) day->SetTime();
    }
  } else if (d.success && d.type == "hasDayPassed") {
    RunScript("setsatRedeemed", "", false, [](PlayfabGameController&, const ResponseData& r) {
      engine::Log::Info(std::string(kTag) + "setsatRedeemed: " + ServerText::ForLog(r.data));
    });
  }
  ShowNotice(d.data);
  // Comes after the server's text, because each notice replaces the one before and this one has to
  // remain.
  if (signInFailed) ShowNotice(engine::Localization::Get(kSignInFailedTerm));
  // Totalsats is not reduced locally; this request brings the balance after the withdrawal.
  GetPoint();
}

// Without an input field the name is empty, and the overload below ignores it.
void PlayfabGameController::SetName() { SetName(UserNameField ? UserNameField->text : std::string()); }

void PlayfabGameController::SetName(const std::string& name) {
  if (name.empty()) return;
  engine::Handle<PlayfabGameController> self(this);
  client_->UpdateUserTitleDisplayName(name, [self, name](const AccountError& r) {
    PlayfabGameController* c = self.Get();
    if (!c) return;
    if (r.ok) {
      c->displayName = name;
      Show(c->UserNamePanel, false);
    } else {
      c->userNotice = kNameTaken;
      if (c->UserNoticeText) c->UserNoticeText->text = kNameTaken;
    }
  });
}

void PlayfabGameController::CheckHighScore(int score) {
  RunScript("UpdateHighScore", nlohmann::json{{"amount", score}}.dump(), false,
            [score](PlayfabGameController& c, const ResponseData& d) {
              if (!d.success) return;
              // The statistic is written only after the script has accepted the score; the outcome
              // of the write is dropped.
              c.client_->UpdatePlayerStatistic(kScoreStatistic, score, [](const AccountError&) {});
            });
}

void PlayfabGameController::OpenWithdrawPanel() {
  // Restarts the working total from the server's figure, so a day reset reaches the cap check when
  // the panel is opened.
  totalSatoshiRedeemed = satsRedeemed;
  RefreshBar();
  Show(WithdrawPanel, true);
}

void PlayfabGameController::RefreshBar() {
  fillValue = satsRedeemedValue > 0 ? float(satsRedeemed) / float(satsRedeemedValue) : 0.0f;
  fillText = std::to_string(satsRedeemed) + "/" + std::to_string(satsRedeemedValue);
  if (FillSlider) FillSlider->SetValueWithoutNotify(fillValue);
  if (FillText) FillText->text = fillText;
}

void PlayfabGameController::OpenSharePanel() { Show(SharePanel, true); }
void PlayfabGameController::OpenLuckyWheelPanel() { Show(LuckyWheelPanel, true); }
void PlayfabGameController::OpenLeaderboardPanel() { Show(LeaderboardPanel, true); }

void PlayfabGameController::Update() {
  // Written every frame, so code that changes the balance need not refresh this text.
  if (RedeemSatsTxt) RedeemSatsTxt->text = BalanceText();
}

void PlayfabGameController::ShowNotice(const std::string& text) {
  notice = text;
  if (NoticeMsg) NoticeMsg->text = text;
  Show(NoticeBox, true);
}

void PlayfabGameController::Queue(const engine::Handle<engine::GameObject>& panel) {
  // Panels that come up on their own wait for any popup already open (one popup at a time).
  if (!panel) return;
  // The request may run later, so it holds its own copy of the handle rather than the caller's
  // reference.
  engine::Handle<engine::GameObject> h = panel;
  PopupQueue::Request([h] { Show(h, true); });
}

void PlayfabGameController::Show(const engine::Handle<engine::GameObject>& panel, bool on) {
  // An unset handle or a destroyed panel is skipped, so callers need no check of their own.
  if (engine::GameObject* go = panel.Get()) go->SetActive(on);
}

}  // namespace game
