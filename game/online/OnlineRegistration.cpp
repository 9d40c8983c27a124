// Authored fields of the online-account components.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SingletonRegistry.h"
#include "game/online/FireBaseDatabaseController.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/OnEnableScriptLeaderboard.h"
#include "game/online/OnlineServices.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/PlayfabManager.h"
#include "game/online/SatsPanel.h"
#include "game/online/TimeCashOutMnager.h"
#include "game/online/TimeManger.h"
#include "game/online/ZBDLoginController.h"
#include "game/online/fetchBalance.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
// The welcome-panel flag and a pending launch link belong to one run; a test harness forgets them.
const bool g_resetHooks = [] {
  // Runs while the static objects of this unit are initialised. The lambda is needed because plain
  // statements cannot stand at namespace scope, and its result only gives the constant a value.
  // The hooks are handed over as function addresses, so nothing is reset here.
  SingletonRegistry::AddResetHook(&PlayfabGameController::ResetForTests);
  SingletonRegistry::AddResetHook(&ZBDLoginController::ResetForTests);
  return true;
}();
}  // namespace

// Each string is the authored name and the pointer beside it the member it stands for, so renaming
// a member in code does not rename it in the data. Run state such as Totalsats, satsRedeemed and
// loggingIn is left out, because replies and calls set it.
PT_REGISTER_COMPONENT(PlayfabGameController, [](auto& f) {
  // The withdrawal cap and the full mark of the bar: with 1000 here and 250 redeemed the bar
  // stands at 0.25. With 0 RefreshBar sets the bar to 0 instead of dividing by it.
  f.Field("satsRedeemedValue", &PlayfabGameController::satsRedeemedValue);
  // Compared with exactly 1 after a login, and read only when WannaUseLeaderboard is on.
  f.Field("ShowTournamentPanel", &PlayfabGameController::ShowTournamentPanel);
  f.Field("WannaUseLeaderboard", &PlayfabGameController::WannaUseLeaderboard);
  // A fallback: it reaches the client only when the client's own title id is empty.
  f.Field("titleId", &PlayfabGameController::titleId);
  f.Field("loding_canva", &PlayfabGameController::loding_canva);
  f.Field("WithdrawPanel", &PlayfabGameController::WithdrawPanel);
  f.Field("UserNamePanel", &PlayfabGameController::UserNamePanel);
  f.Field("TournamentPanel", &PlayfabGameController::TournamentPanel);
  f.Field("SharePanel", &PlayfabGameController::SharePanel);
  f.Field("LuckyWheelPanel", &PlayfabGameController::LuckyWheelPanel);
  f.Field("LeaderboardPanel", &PlayfabGameController::LeaderboardPanel);
  f.Field("EarnSatPanel", &PlayfabGameController::EarnSatPanel);
  f.Field("NoticeBox", &PlayfabGameController::NoticeBox);
  f.Field("UserNameField", &PlayfabGameController::UserNameField);
  f.Field("UserNoticeText", &PlayfabGameController::UserNoticeText);
  f.Field("RedeemSatsTxt", &PlayfabGameController::RedeemSatsTxt);
  f.Field("ErrorMsg", &PlayfabGameController::ErrorMsg);
  f.Field("NoticeMsg", &PlayfabGameController::NoticeMsg);
  // FillText and FillSlider may stay unset; the controller still keeps the same values in fillText
  // and fillValue.
  f.Field("FillText", &PlayfabGameController::FillText);
  f.Field("FillSlider", &PlayfabGameController::FillSlider);
});

// LoggedIn, which WithdrawAll checks before paying out, is not an authored field, so it cannot be
// preset here.
PT_REGISTER_COMPONENT(ZBDLoginController, [](auto& f) {
  f.Field("WannaUseFirebase", &ZBDLoginController::WannaUseFirebase);
  f.Field("emailText", &ZBDLoginController::emailText);
  f.Field("GamerTagText", &ZBDLoginController::GamerTagText);
});

// Registered without a field list, so databaseUrl and writesDone are not authored here.
PT_REGISTER_COMPONENT(FireBaseDatabaseController);

PT_REGISTER_COMPONENT(LeaderboardManager, [](auto& f) {
  // The three lists are matched by index: element 0 of each belongs to the first row.
  f.Field("rankTexts", &LeaderboardManager::rankTexts);
  f.Field("nameTexts", &LeaderboardManager::nameTexts);
  f.Field("scoreTexts", &LeaderboardManager::scoreTexts);
  f.Field("winnerText", &LeaderboardManager::winnerText);
  f.Field("playerRankText", &LeaderboardManager::playerRankText);
  f.Field("playerNameText", &LeaderboardManager::playerNameText);
  f.Field("playerScoreText", &LeaderboardManager::playerScoreText);
  f.Field("rowsRoot", &LeaderboardManager::rowsRoot);
  f.Field("emptyNote", &LeaderboardManager::emptyNote);
});

PT_REGISTER_COMPONENT(fetchBalance, [](auto& f) {
  f.Field("balanceText", &fetchBalance::balanceText);
  f.Field("attention", &fetchBalance::attention);
  f.Field("icon", &fetchBalance::icon);
  f.Field("withdrawButton", &fetchBalance::withdrawButton);
  f.Field("luckyWheelButton", &fetchBalance::luckyWheelButton);
  f.Field("shareButton", &fetchBalance::shareButton);
  f.Field("leaderboardButton", &fetchBalance::leaderboardButton);
});

// Only the delay is authored; the three actions are std::function members and have to be assigned
// in code.
PT_REGISTER_COMPONENT(OnEnableScriptLeaderboard, [](auto& f) { f.Field("DelayTime", &OnEnableScriptLeaderboard::DelayTime); });

PT_REGISTER_COMPONENT(PlayfabManager);

PT_REGISTER_COMPONENT(SatsPanel, [](auto& f) {
  f.Field("card", &SatsPanel::card);
  f.Field("closeButtons", &SatsPanel::closeButtons);
});

// Handles only: pendingPoints_ and the private flags start from their initialisers.
PT_REGISTER_COMPONENT(OnlineServices, [](auto& f) {
  f.Field("panels", &OnlineServices::panels);
  f.Field("cover", &OnlineServices::cover);
  f.Field("coveredPanels", &OnlineServices::coveredPanels);
  f.Field("connecting", &OnlineServices::connecting);
  f.Field("failed", &OnlineServices::failed);
  f.Field("retryButton", &OnlineServices::retryButton);
  f.Field("laterButton", &OnlineServices::laterButton);
  f.Field("withdrawButton", &OnlineServices::withdrawButton);
  f.Field("nameConfirm", &OnlineServices::nameConfirm);
  f.Field("tournamentBoard", &OnlineServices::tournamentBoard);
  f.Field("boardRefresh", &OnlineServices::boardRefresh);
});

PT_REGISTER_COMPONENT(TimeManger);

// A withdrawal that reaches the cap starts this timer through rewardClicked; with no instance the
// controller only logs a warning.
PT_REGISTER_COMPONENT(TimeCashOutMnager, [](auto& f) {
  f.Field("timeLabel", &TimeCashOutMnager::timeLabel);
  f.Field("timerButton", &TimeCashOutMnager::timerButton);
  f.Field("_progress", &TimeCashOutMnager::_progress);
  f.Field("hours", &TimeCashOutMnager::hours);
  f.Field("minutes", &TimeCashOutMnager::minutes);
  f.Field("seconds", &TimeCashOutMnager::seconds);
  f.Field("DataName", &TimeCashOutMnager::DataName);
  f.Field("DataName_2", &TimeCashOutMnager::DataName_2);
  f.Field("standbyRetrySeconds", &TimeCashOutMnager::standbyRetrySeconds);
});

}  // namespace game
