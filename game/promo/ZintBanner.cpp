/*
 * Hides its own object as soon as it is enabled; closing hides the linked object and asks for the
 * regular banner.
 */
#include "game/promo/ZintBanner.h"

#include "engine/core/GameObject.h"
#include "game/ads/VellBridge.h"
#include "game/promo/VellUI.h"

namespace game {

void ZintBanner::OnEnable() { gameObject()->SetActive(false); }

void ZintBanner::OpenLink() { VellUI::OpenStorePage(appId); }

void ZintBanner::Close() {
  if (engine::GameObject* go = Zint.Get()) go->SetActive(false);
  VellBridge::ShowBanner(true);
}

}  // namespace game
