// Authored fields of the cross-promotion components, and the hooks that forget their static state.
#include <nlohmann/json.hpp>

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
// Initialising this constant is what runs the lambda and adds the hooks; its value carries no
// information. Static members outlive the components, so without a reset one test's values would
// still be there in the next.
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

// VellGames::Awake passes both fields to the settings as fallback values, so what is authored here
// holds while the matching setting is absent.
PT_REGISTER_COMPONENT(VellGames, [](auto& f) {
  f.Field("moreGamesListFileName", &VellGames::moreGamesListFileName);
  f.Field("jsonPrefix", &VellGames::jsonPrefix);
});

// PictureAddress appends the folder name straight to this value, so an authored root needs its
// closing slash: "pics" and "icons" would otherwise join as "picsicons".
PT_REGISTER_COMPONENT(VellInHouseAds, [](auto& f) { f.Field("imglink", &VellInHouseAds::imglink); });

PT_REGISTER_COMPONENT(VellShare, [](auto& f) { f.Field("youTubeSubUrl", &VellShare::youTubeSubUrl); });

PT_REGISTER_COMPONENT(VellPictureView, [](auto& f) { f.Inherit(engine::TypeTag<engine::Graphic>{}); });

// [{"range": [min, max], "objToPlace": "@Path", "pos": [x, y, z]}, ...]
static bool ReadAspectList(VellResAdjustor& a, const nlohmann::json& j, engine::ReferenceResolver& refs) {
  namespace rd = engine::reflection_detail;
  const long n = rd::ArraySize(j);
  // The sign test has to come before the cast below, since -1 as size_t would ask for an enormous
  // vector.
  if (n < 0) return false;
  // Filled locally and moved in at the end, so a record refused halfway leaves the component's
  // list as it was.
  std::vector<VellResAdjustor::AspectData> list(static_cast<size_t>(n));
  // Runs parallel to the list: a record without "objToPlace" keeps an empty string here, so later
  // targets stay at their own index.
  std::vector<std::string> targets(list.size());
  std::string error;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& e = rd::ArrayAt(j, i);
    if (!e.is_object()) return false;
    // The contains test is required, because operator[] on a const json object is undefined for a
    // missing key. A missing field keeps the AspectData default.
    if (e.contains("range") && !rd::ReadVec2(e["range"], list[i].range, error)) return false;
    if (e.contains("pos") && !rd::ReadVec3(e["pos"], list[i].pos, error)) return false;
    if (e.contains("objToPlace") && !rd::ReadReference(e["objToPlace"], targets[i], error)) return false;
  }
  // Moved in before the deferral, because the callback fills objToPlace in the component's own
  // list.
  a.listOfAspectData = std::move(list);
  refs.Defer(a, "listOfAspectData", std::move(targets), "GameObject",
             [](engine::Component& owner, const std::vector<engine::GameObject*>& found, std::vector<size_t>&) {
               auto& entries = static_cast<VellResAdjustor&>(owner).listOfAspectData;
               // Bounded by both sizes because the list is read afresh when the callback runs:
               // three objects found against two entries write indexes 0 and 1.
               for (size_t i = 0; i < found.size() && i < entries.size(); ++i)
                 entries[i].objToPlace = engine::Handle<engine::GameObject>(found[i]);
             });
  return true;
}

PT_REGISTER_COMPONENT(VellResAdjustor, [](auto& f) { f.Custom("listOfAspectData", &ReadAspectList); });

// VellMoreGames::Rebuild destroys every child of scrollPanelParent, so nothing permanent can be
// authored under that object.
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
