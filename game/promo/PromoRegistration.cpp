// Authored fields of the cross-promotion components, and the hooks that forget their static state.
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/platform/Sharing.h"
#include "game/core/SingletonRegistry.h"
#include "game/promo/VellGames.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellMoreGames.h"
#include "game/promo/VellPictureView.h"
#include "game/promo/VellResAdjustor.h"
#include "game/promo/VellSettings.h"
#include "game/promo/VellShare.h"
#include "game/promo/VellUI.h"
#include "game/promo/ZintBanner.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
const bool g_resetHooks = [] {
  SingletonRegistry::AddResetHook(&VellSettings::ResetForTests);
  SingletonRegistry::AddResetHook(&VellShare::ResetForTests);
  SingletonRegistry::AddResetHook(&VellGames::ResetForTests);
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

PT_REGISTER_COMPONENT(VellGames, [](auto& f) {
  f.Field("moreGamesListFileName", &VellGames::moreGamesListFileName);
  f.Field("jsonPrefix", &VellGames::jsonPrefix);
});

PT_REGISTER_COMPONENT(VellInHouseAds, [](auto& f) { f.Field("imglink", &VellInHouseAds::imglink); });

PT_REGISTER_COMPONENT(VellShare, [](auto& f) { f.Field("youTubeSubUrl", &VellShare::youTubeSubUrl); });

PT_REGISTER_COMPONENT(VellPictureView, [](auto& f) { f.Inherit(engine::TypeTag<engine::Graphic>{}); });

PT_REGISTER_COMPONENT(VellMoreGames, [](auto& f) {
  f.Field("iconPrefab", &VellMoreGames::iconPrefab);
  f.Field("scrollPanelParent", &VellMoreGames::scrollPanelParent);
});

PT_REGISTER_COMPONENT(ZintBanner, [](auto& f) {
  f.Field("Zint", &ZintBanner::Zint);
  f.Field("closebtn", &ZintBanner::closebtn);
  f.Field("appId", &ZintBanner::appId);
});

PT_REGISTER_COMPONENT(VellUI, [](auto& f) {
  f.Field("textToastMsg", &VellUI::textToastMsg);
  f.Field("objToastMsg", &VellUI::objToastMsg);
  f.Field("bigAdP", &VellUI::bigAdP);
  f.Field("bigAdPImg", &VellUI::bigAdPImg);
  f.Field("bigAdPButton", &VellUI::bigAdPButton);
  f.Field("bigAdPDownload", &VellUI::bigAdPDownload);
  f.Field("bigAdPClose", &VellUI::bigAdPClose);
  f.Field("bigAdL", &VellUI::bigAdL);
  f.Field("bigAdLImg", &VellUI::bigAdLImg);
  f.Field("bigAdLButton", &VellUI::bigAdLButton);
  f.Field("bigAdLDownload", &VellUI::bigAdLDownload);
  f.Field("bigAdLClose", &VellUI::bigAdLClose);
  f.Field("moreGamesPanel", &VellUI::moreGamesPanel);
  f.Field("moreGamesClose", &VellUI::moreGamesClose);
  f.Field("exitPic", &VellUI::exitPic);
  f.Field("exitClose", &VellUI::exitClose);
});

}  // namespace game
