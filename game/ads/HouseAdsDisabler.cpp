/*
 * Deactivates the listed objects at start, skipping handles that no longer resolve.
 */
#include "game/ads/HouseAdsDisabler.h"

#include "engine/core/GameObject.h"

namespace game {

void HouseAdsDisabler::Start() {
  for (const auto& h : toDisable)
    if (engine::GameObject* go = h.Get()) go->SetActive(false);
}

}  // namespace game
