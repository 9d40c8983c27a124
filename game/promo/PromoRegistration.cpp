// Authored fields of the cross-promotion components, and the hooks that forget their static state.
#include "engine/core/Reflection.h"
#include "engine/platform/Sharing.h"
#include "game/core/SingletonRegistry.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellSettings.h"
#include "game/promo/VellShare.h"

namespace game {

namespace {
const bool g_resetHooks = [] {
  SingletonRegistry::AddResetHook(&VellSettings::ResetForTests);
  SingletonRegistry::AddResetHook(&VellShare::ResetForTests);
  SingletonRegistry::AddResetHook(&engine::Sharing::ResetForTests);
  return true;
}();
}  // namespace

PT_REGISTER_COMPONENT(VellSettings, [](auto& f) {
  f.Field("gameSettingsLink", &VellSettings::gameSettingsLink);
  f.Field("dbFolder", &VellSettings::dbFolder);
  f.Field("gameSettingsFileName", &VellSettings::gameSettingsFileName);
  f.Field("tableName", &VellSettings::tableName);
  f.Field("jsonPrefix", &VellSettings::jsonPrefix);
});

PT_REGISTER_COMPONENT(VellInHouseAds, [](auto& f) { f.Field("imglink", &VellInHouseAds::imglink); });

PT_REGISTER_COMPONENT(VellShare, [](auto& f) { f.Field("youTubeSubUrl", &VellShare::youTubeSubUrl); });

}  // namespace game
