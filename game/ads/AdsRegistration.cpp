// Authored fields of the advertising components.
#include "engine/core/Reflection.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/HouseAdsDisabler.h"
#include "game/ads/InterAd.h"
#include "game/ads/RewardAdsRippleButton.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/ads/admanager.h"
#include "game/ui/RippleButton.h"
#include "game/core/SingletonRegistry.h"

namespace game {

namespace {
// The facade's static state and the reward receivers belong to one run of the game; a test harness
// forgets them with the singletons.
const bool g_resetHooks = [] {
  // The lambda runs once during static initialization, and the bool exists only to give it
  // something to initialize. AddResetHook must therefore work before main starts, whatever order
  // the source files are initialized in.
  SingletonRegistry::AddResetHook(&VellBridge::ResetForTests);
  SingletonRegistry::AddResetHook(&admanager::ClearRewardReceivers);
  return true;
}();
}  // namespace

PT_REGISTER_COMPONENT(GoogleAdMobController, [](auto& f) {
  // OnAwake assigns this field from the setting "ads.useTestAds", with false as the default, so
  // the setting replaces the value present at that moment.
  f.Field("useTestAds", &GoogleAdMobController::useTestAds);
  // Only a starting value: each ServerCallBack message works it out afresh.
  f.Field("disableAds", &GoogleAdMobController::disableAds);
});

PT_REGISTER_COMPONENT(HomeScreen);

// EnsureServices adds this component from code and sets none of these fields, so values authored
// in a template do not reach that instance.
PT_REGISTER_COMPONENT(SimulatedAdNetwork, [](auto& f) {
  f.Field("loadDelay", &SimulatedAdNetwork::loadDelay);
  f.Field("fillRate", &SimulatedAdNetwork::fillRate);
  f.Field("showFails", &SimulatedAdNetwork::showFails);
  f.Field("interstitialCloseSeconds", &SimulatedAdNetwork::interstitialCloseSeconds);
  f.Field("rewardedSeconds", &SimulatedAdNetwork::rewardedSeconds);
});

PT_REGISTER_COMPONENT(SimulatedAdScreen, [](auto& f) {
  f.Field("title", &SimulatedAdScreen::title);
  f.Field("countdown", &SimulatedAdScreen::countdown);
  f.Field("caption", &SimulatedAdScreen::caption);
  f.Field("closeButton", &SimulatedAdScreen::closeButton);
});

PT_REGISTER_COMPONENT(InterAd);

PT_REGISTER_COMPONENT(RewardAdsRippleButton, [](auto& f) {
  f.Field("button", &RewardAdsRippleButton::button);
  f.Field("followAvailability", &RewardAdsRippleButton::followAvailability);
});

PT_REGISTER_COMPONENT(HouseAdsDisabler, [](auto& f) { f.Field("toDisable", &HouseAdsDisabler::toDisable); });

}  // namespace game
