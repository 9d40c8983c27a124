/*
 * Passes the component's one call straight on to admanager.
 */
#include "game/ads/InterAd.h"

#include "game/ads/admanager.h"

namespace game {

void InterAd::Ad() { admanager::ShowGenericVideoAd(); }

}  // namespace game
