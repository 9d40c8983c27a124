/*
 * Asks the device layer afresh on each call; no answer is cached here.
 */
#include "game/core/Network.h"

#include "engine/platform/Device.h"

namespace game {

bool Network::IsInternetAvaiable() { return engine::Device::IsNetworkReachable(); }

}  // namespace game
