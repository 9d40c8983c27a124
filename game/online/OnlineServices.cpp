/*
 * Builds the services object, connects its buttons to the account controller and keeps the sats
 * panels in step with the menus and the login. Won points enter through `AddPoint`, which passes
 * them to `PlayfabGameController` or adds them to `pendingPoints_`. `LateUpdate` then runs
 * `FollowMenus` for the holder and `FollowLogin` for the waiting points and the overlay. The
 * controller is looked up at each use rather than stored, so a missing one just makes a click do
 * nothing.
 */
#include "game/online/OnlineServices.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/OnEnableScriptLeaderboard.h"
#include "game/online/PlayfabGameController.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
constexpr const char* kTag = "[OnlineServices] ";
// While no menus are up (logo, a level-only run), look for them only this often.
constexpr int kMenuProbeFrames = 15;

// Called every frame for the overlay, so it compares first and calls `SetActive` only on a real
// change.
void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

template <class B, class F>
void OnClick(const engine::Handle<B>& button, F fn) {
  if (B* b = button.Get()) b->AddListener(fn);
}
}  // namespace

OnlineServices* OnlineServices::Create() {
  if (OnlineServices* s = Registered()) return s;
  NewResultPanel::Links& links = NewResultPanel::links();
  // Fills the link only when it is empty, so one set earlier stays. The lambda captures nothing
  // and finds the services at call time, so it can outlive this object.
  if (!links.addPoint)
    links.addPoint = [](int points) {
      if (OnlineServices* s = Registered()) s->AddPoint(points);
    };
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  OnlineServices* s = go ? go->GetComponent<OnlineServices>() : nullptr;
  if (!s) engine::Log::Error(std::string(kTag) + "services could not be built; the game plays without sats");
  return s;
}

void OnlineServices::OnAwake() {
  Wire();
  FollowMenus();
}

void OnlineServices::Wire() {
  OnClick(withdrawButton, [] {
    if (PlayfabGameController* c = PlayfabGameController::Instance()) c->WithdrawAll();
  });
  OnClick(nameConfirm, [] {
    if (PlayfabGameController* c = PlayfabGameController::Instance()) c->SetName();
  });
  OnClick(tournamentBoard, [] {
    PlayfabGameController* c = PlayfabGameController::Instance();
    if (!c) return;
    // The tournament panel is closed first, so the two panels are not open together.
    SetShown(c->TournamentPanel, false);
    c->OpenLeaderboardPanel();
  });
  OnClick(retryButton, [] {
    if (PlayfabGameController* c = PlayfabGameController::Instance()) c->RetryLogin();
  });
  // Captures a handle instead of `this`, so a click after the object is gone finds null.
  engine::Handle<OnlineServices> self(this);
  OnClick(laterButton, [self] {
    if (OnlineServices* s = self.Get()) s->CloseAll();
  });
  if (engine::GameObject* board = boardRefresh.Get())
    if (auto* onShow = board->GetComponent<OnEnableScriptLeaderboard>())
      onShow->InvokeFunc = [] {
        PlayfabGameController* c = PlayfabGameController::Instance();
        LeaderboardManager* m = LeaderboardManager::instance();
        // Offline the overlay covers the board; the login loads it once it succeeds.
        if (c && m && c->IsLoggedIn()) m->Load();
      };
}

bool OnlineServices::CoveredPanelOpen() const {
  return std::any_of(coveredPanels.begin(), coveredPanels.end(), [](const auto& h) {
    const engine::GameObject* go = h.Get();
    return go && go->activeSelf();
  });
}

void OnlineServices::CloseAll() {
  for (const auto& h : coveredPanels) SetShown(h, false);
  if (PlayfabGameController* c = PlayfabGameController::Instance()) {
    SetShown(c->EarnSatPanel, false);
    SetShown(c->NoticeBox, false);
  }
}

void OnlineServices::AddPoint(int points) {
  if (points <= 0) return;
  PlayfabGameController* c = PlayfabGameController::Instance();
  if (c && c->IsLoggedIn()) {
    c->AddPoint(points);
    return;
  }
  // Offline wins add up: 10 and then 15 wait as 25 and go out as one call.
  pendingPoints_ += points;
  if (!offlineLogged_) {
    offlineLogged_ = true;
    engine::Log::Info(std::string(kTag) + "account not logged in: won sats wait for the login");
  }
}

void OnlineServices::FollowMenus() {
  engine::GameObject* holder = panels.Get();
  // While the holder is hidden, the counter lets calls 0, 15, 30 and so on through and skips the
  // rest. While it is shown, each frame checks, so the panels hide as soon as a level comes to the
  // front.
  if (!holder) return;
  // Sats panels belong over the menus, never over the logo, a level being played or a level-only run.
  if (!holder->activeSelf() && menuProbe_++ % kMenuProbeFrames != 0) return;
  UIManagerSystem* ui = UIManagerSystem::Existing();
  // The cast gives null when nothing is in front, so an existing UI manager with no front panel
  // counts as menus.
  bool menus = ui && !dynamic_cast<IngamePanel*>(ui->Front());
  if (menus != holder->activeSelf()) holder->SetActive(menus);
  // Back to 0, so the first check after the next hide is not skipped.
  if (menus) menuProbe_ = 0;
}

void OnlineServices::FollowLogin(PlayfabGameController& account) {
  bool loggedIn = account.IsLoggedIn();
  // Acts only on the change from logged out to logged in, and empties the store before sending so
  // the same points cannot go out twice.
  if (loggedIn && !wasLoggedIn_ && pendingPoints_ > 0) {
    int points = pendingPoints_;
    pendingPoints_ = 0;
    account.AddPoint(points);
  }
  wasLoggedIn_ = loggedIn;

  bool coveredOpen = CoveredPanelOpen();
  // Opening a panel after a failed login tries once more (the network may be back); the overlay shows it.
  if (coveredOpen && !wasCoveredOpen_ && account.loginFailed && !account.loggingIn) account.RetryLogin();
  // Stored after the check above, so a panel left open through another failure does not retry each
  // frame.
  wasCoveredOpen_ = coveredOpen;

  SetShown(cover, coveredOpen);
  // `loginFailed` stays true while a retry is running, so `loggingIn` is needed to show the
  // connecting face meanwhile.
  bool showFailure = account.loginFailed && !account.loggingIn;
  SetShown(connecting, !showFailure);
  SetShown(failed, showFailure);
}

void OnlineServices::LateUpdate() {
  FollowMenus();
  if (PlayfabGameController* c = PlayfabGameController::Instance()) FollowLogin(*c);
}

}  // namespace game
