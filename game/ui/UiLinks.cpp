/*
 * Fills the empty hooks of LevelManager and NewResultPanel with lambdas that forward to the panel
 * manager. Each lambda looks the manager up when it runs, not while connecting, so the hooks hold
 * no pointer that could go stale.
 */
#include "game/ui/UiLinks.h"

#include "game/level/LevelManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void UiLinks::Connect() {
  LevelManager::Links& links = LevelManager::links();
  if (!links.showHomePanel)
    links.showHomePanel = [] {
      if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Show<HomePanel>({}, ShowType::DissmissCurrent);
    };
  NewResultPanel::Links& results = NewResultPanel::links();
  if (!results.showRoomPanel)
    results.showRoomPanel = [] {
      // Shown by name, so the panel's class need not be known here; only its template has to
      // exist.
      if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->ShowNamed("RoomPanel", {}, ShowType::DissmissCurrent);
    };
  if (!links.setMenuLock) links.setMenuLock = [](bool on) { UIManagerSystem::SetIsLock(on); };
  if (!links.requestRatePopup)
    links.requestRatePopup = [] {
      // Without menus there is no result screen to follow with the popup.
      if (UIManagerSystem* ui = UIManagerSystem::Existing()) ui->ShowRate = true;
    };
}

}  // namespace game
