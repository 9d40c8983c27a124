#include "game/ui/NoInternetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "game/ui/RippleButton.h"

namespace game {

void NoInternetPanel::Open(std::function<void()> getReward, std::function<void()> watchLater) {
  gameObject()->SetActive(true);
  // It pops in on every opening, so a retry that still finds no video visibly answers the tap.
  engine::Tweens::Kill(transform());
  transform().SetLocalScale({0.85f, 0.85f, 1});
  engine::Tweens::Scale(transform(), engine::Vec3{1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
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
