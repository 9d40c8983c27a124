#pragma once
// The online services of one run on one kept-alive object, built at boot from its template: world time,
// the database write, the payout login, the leaderboard and the account controller, with every sats
// panel hidden on its own canvas above the menus.
//
// Offline the game plays on: nothing here blocks or waits. Only the panels that need the account
// (withdraw, leaderboard, tournament, name) show the loading overlay, which after a failed login offers a
// retry; opening one of them after a failure retries once by itself. Points won while the account is not
// logged in are kept for this run and sent once the login succeeds.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class RippleButton;
class PlayfabGameController;

class OnlineServices : public SingletonMono<OnlineServices> {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/SatsServices/SatsServices";

  // The services of this run, built once (later calls answer the same object); nullptr (logged) when
  // the template cannot be built. Also hooks the result screen's points to the account.
  static OnlineServices* Create();
  static OnlineServices* Instance() { return Registered(); }
  bool KeepAlive() const override { return true; }

  engine::Handle<engine::GameObject> panels;  // the panels' holder: shown while the menus are up, not in a level
  engine::Handle<engine::GameObject> cover;   // the overlay's holder: shown while a covered panel is
  std::vector<engine::Handle<engine::GameObject>> coveredPanels;
  engine::Handle<engine::GameObject> connecting, failed;  // the overlay's two faces
  engine::Handle<RippleButton> retryButton, laterButton;
  engine::Handle<engine::Button> withdrawButton;
  engine::Handle<RippleButton> nameConfirm, tournamentBoard;
  engine::Handle<engine::GameObject> boardRefresh;  // the leaderboard panel: reloads when shown

  // A won level's points: sent now when logged in, else kept until the login succeeds.
  void AddPoint(int points);
  int PendingPoints() const { return pendingPoints_; }
  // Whether a panel that needs the account is open.
  bool CoveredPanelOpen() const;
  // Hides every sats panel.
  void CloseAll();

 protected:
  void OnAwake() override;
  void LateUpdate() override;

 private:
  void Wire();
  void FollowMenus();
  void FollowLogin(PlayfabGameController& account);

  int pendingPoints_ = 0;
  bool wasLoggedIn_ = false;
  bool wasCoveredOpen_ = false;
  bool offlineLogged_ = false;
  int menuProbe_ = 0;
};

}  // namespace game
