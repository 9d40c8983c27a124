/*
 * Sets a button's interactable flag and gives the images found under it the opposite greyScale
 * value; a null button is ignored.
 */
#include "game/ui/UtilityRippleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/RippleButton.h"

namespace game {

void UtilityRippleButton::ChangeInteractive(RippleButton* ripple, bool isActive) {
  if (!ripple) return;
  ripple->interactable = isActive;
  for (engine::Image* img : ripple->GetComponentsInChildren<engine::Image>(true)) img->greyScale = !isActive;
}

}  // namespace game
