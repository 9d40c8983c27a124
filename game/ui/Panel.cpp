#include "game/ui/Panel.h"

#include "engine/core/GameObject.h"

namespace game {

void Panel::Show(const PanelData& /*data*/, bool isDuplicated) {
  duplicated = isDuplicated;
  gameObject()->SetActive(true);
}

void Panel::Hide(const PanelData& /*data*/) {
  // A copy is not tracked by the manager: nothing would ever show it again.
  if (duplicated)
    engine::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void Panel::Back() {
  if (PhysicBackEnable()) Hide();
}

}  // namespace game
