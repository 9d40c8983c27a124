#include "game/ui/NoInternetPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/RippleButton.h"

namespace game {

void NoInternetPanel::Open(std::function<void()> getReward, std::function<void()> watchLater) {
  gameObject()->SetActive(true);
  if (RippleButton* b = btnWatchLater.Get()) {
    b->RemoveAllListeners();
    if (watchLater) b->AddListener(std::move(watchLater));
  }
  if (RippleButton* b = btnWatchVideo.Get()) {
    b->RemoveAllListeners();
    if (getReward) b->AddListener(std::move(getReward));
  }
}

void NoInternetPanel::Close() { gameObject()->SetActive(false); }

bool NoInternetPanel::IsOpen() const { return gameObject()->activeSelf(); }

}  // namespace game
