// Authored fields of the boot, logo and transition components.
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/Bootstrap.h"
#include "game/core/ChangeAnimationLogo.h"
#include "game/core/FixSizeCamera.h"
#include "game/core/LogoBreathing.h"
#include "game/core/LogoScene.h"
#include "game/core/Transition.h"

namespace game {

// Only the frame rate is authored; the once-per-start flag is a global in Bootstrap.cpp, so scene
// data cannot reset it.
PT_REGISTER_COMPONENT(Bootstrap, [](auto& f) { f.Field("targetFPS", &Bootstrap::targetFPS); });

// Awake tests the analytics and remote config flags separately, so data can switch one off and
// keep the other.
PT_REGISTER_COMPONENT(ApiBootstrap, [](auto& f) {
  f.Field("preloadAnalytics", &ApiBootstrap::preloadAnalytics);
  f.Field("preloadRemoteConfig", &ApiBootstrap::preloadRemoteConfig);
  f.Field("preloadAds", &ApiBootstrap::preloadAds);
});

PT_REGISTER_COMPONENT(LogoScene, [](auto& f) {
  f.Field("duration", &LogoScene::duration);
  f.Field("nextSceneIndex", &LogoScene::nextSceneIndex);
});

// Both fields are handles and either may be left empty: the component checks them before each use,
// so the bar then stays unfilled or no exit is started. exitStarted_ is run-time state and is not
// listed.
PT_REGISTER_COMPONENT(ChangeAnimationLogo, [](auto& f) {
  f.Field("eventLogo", &ChangeAnimationLogo::eventLogo);
  f.Field("loadingImg", &ChangeAnimationLogo::loadingImg);
});

PT_REGISTER_COMPONENT(Transition, [](auto& f) {
  f.Field("maskColor", &Transition::maskColor);
  f.Field("fadeDuration", &Transition::fadeDuration);
  f.Field("background", &Transition::background);
});

PT_REGISTER_COMPONENT(FixSizeCamera, [](auto& f) { f.Field("horizonSize", &FixSizeCamera::horizonSize); });

PT_REGISTER_COMPONENT(LogoBreathing, [](auto& f) {
  f.Field("amount", &LogoBreathing::amount);
  f.Field("period", &LogoBreathing::period);
});

}  // namespace game

#include "game/core/AutoRecycle.h"
#include "game/core/ConfigInGame.h"
#include "game/core/LogicGet.h"

namespace game {

// The time is read in OnEnable, so a changed value counts from the next enabling and not for a
// delay already running.
PT_REGISTER_COMPONENT(AutoRecycle, [](auto& f) { f.Field("time", &AutoRecycle::time); });
// The two names must differ: IsGrey compares text with GrayScale, so equal names would make usable
// items answer as grey too.
PT_REGISTER_COMPONENT(ConfigInGame, [](auto& f) {
  f.Field("GrayScale", &ConfigInGame::GrayScale);
  f.Field("Fast", &ConfigInGame::Fast);
});
PT_REGISTER_COMPONENT(ChangeController, [](auto& f) { f.Field("animTo", &ChangeController::animTo); });
PT_REGISTER_COMPONENT(ChangeImage, [](auto& f) { f.Field("img", &ChangeImage::img); });
PT_REGISTER_COMPONENT(ChangeSpriteRenderer, [](auto& f) { f.Field("img", &ChangeSpriteRenderer::img); });
// Registered without a field list, as it has nothing to author.
PT_REGISTER_COMPONENT(TurnOff);

}  // namespace game
