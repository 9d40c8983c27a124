/*
 * Sets the canvas scaler match once on wake, 1 on a tablet and 0 otherwise; without a Canvas
 * component nothing happens.
 */
#include "game/ui/ChangeMarchTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/data/Constants.h"

namespace game {

void ChangeMarchTarget::Awake() {
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = MatchFor(Constants::IsTablet());
}

}  // namespace game
