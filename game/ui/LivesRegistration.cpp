// Authored fields of the lives panels and notices, and the gift actions' popups plugged in.
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
// Before the hook connection below: the hooks are made before this file assigns them.
#include "game/data/ActionGiftLevel.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/HeroPanelFields.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/LifeRemainInfor.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/NormalLifeShower.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {

// Reading the hooks here makes them initialised before this assignment (same file, earlier).
const bool kGiftHooksConnected = [] {
  // The constant exists only so that this lambda runs during static initialisation. One empty hook
  // is enough to connect; when both are already set, they are left as they are.
  if (!ActionGiftLevel::showAnnounceGift || !ActionGiftLevel::showImmune) AnnouncePopup::ConnectGiftHooks();
  return true;
}();

}  // namespace

// Each entry pairs an authored name with the member that receives it. The compiler does not tie
// the two together: after renaming a member, the quoted name still has to match the authored data.
PT_REGISTER_COMPONENT(NoInternetPanel, [](auto& f) {
  f.Field("btnWatchVideo", &NoInternetPanel::btnWatchVideo);
  f.Field("btnWatchLater", &NoInternetPanel::btnWatchLater);
});

// The lambda takes its visitor as auto&, so the same list can serve any visitor type that offers
// Field.
PT_REGISTER_COMPONENT(NormalLifeShower, [](auto& f) {
  f.Field("graymaterial", &NormalLifeShower::graymaterial);
  f.Field("imgMain", &NormalLifeShower::imgMain);
  f.Field("imgInfinity", &NormalLifeShower::imgInfinity);
  f.Field("showTime", &NormalLifeShower::showTime);
  f.Field("textCountDown", &NormalLifeShower::textCountDown);
  f.Field("textCurrentLife", &NormalLifeShower::textCurrentLife);
  f.Field("btnBonusLife", &NormalLifeShower::btnBonusLife);
  f.Field("isHome", &NormalLifeShower::isHome);
});

// The private emptySprites list is not a field here, because Awake derives it from the icons' own
// pictures.
PT_REGISTER_COMPONENT(LifeRemainInfor, [](auto& f) {
  f.Field("remainHeart", &LifeRemainInfor::remainHeart);
  // The order of this list matters: UpdateUI compares an icon's index with the heart count, so the
  // first entry is the first heart to be filled and the last to be emptied.
  f.Field("hearts", &LifeRemainInfor::hearts);
  f.Field("timeRemainText", &LifeRemainInfor::timeRemainText);
  // An authored value lasts only until the first UpdateUI, which overwrites it with the saved
  // heart count.
  f.Field("liveCount", &LifeRemainInfor::liveCount);
});

PT_REGISTER_COMPONENT(BonusLifePopup, [](auto& f) {
  // The fields of the HeroPanel base come from one shared function, which the popups below use
  // too. A field added to the base is listed there once, not in each popup.
  f.Inherit(engine::TypeTag<HeroPanel>{}, [](auto& b) { HeroPanelFields(b); });
  f.Field("watchAds", &BonusLifePopup::watchAds);
  f.Field("back", &BonusLifePopup::back);
  f.Field("close", &BonusLifePopup::close);
  f.Field("content", &BonusLifePopup::content);
  f.Field("thanks", &BonusLifePopup::thanks);
  f.Field("header", &BonusLifePopup::header);
  f.Field("message", &BonusLifePopup::message);
  f.Field("noInternetPanel", &BonusLifePopup::noInternetPanel);
  f.Field("brokenHeart", &BonusLifePopup::brokenHeart);
  f.Field("countHeart", &BonusLifePopup::countHeart);
  f.Field("countText", &BonusLifePopup::countText);
  f.Field("hint", &BonusLifePopup::hint);
  f.Field("fullNote", &BonusLifePopup::fullNote);
  f.Field("fullOk", &BonusLifePopup::fullOk);
  f.Field("timeLine", &BonusLifePopup::timeLine);
  f.Field("backCaption", &BonusLifePopup::backCaption);
});

PT_REGISTER_COMPONENT(ImmuneLifePopup, [](auto& f) {
  f.Inherit(engine::TypeTag<HeroPanel>{}, [](auto& b) { HeroPanelFields(b); });
  f.Field("okButton", &ImmuneLifePopup::okButton);
  f.Field("cancelButton", &ImmuneLifePopup::cancelButton);
  f.Field("noInternetPanel", &ImmuneLifePopup::noInternetPanel);
  f.Field("content", &ImmuneLifePopup::content);
});

// Like the two popups above, this lists only its own members after the inherited ones; a member
// that is left out keeps its C++ default.
PT_REGISTER_COMPONENT(AnnouncePopup, [](auto& f) {
  f.Inherit(engine::TypeTag<HeroPanel>{}, [](auto& b) { HeroPanelFields(b); });
  f.Field("title", &AnnouncePopup::title);
  f.Field("description", &AnnouncePopup::description);
  f.Field("announce", &AnnouncePopup::announce);
  f.Field("imgVideo", &AnnouncePopup::imgVideo);
  f.Field("graphic", &AnnouncePopup::graphic);
  f.Field("btnEquip", &AnnouncePopup::btnEquip);
  f.Field("btnClose", &AnnouncePopup::btnClose);
  f.Field("noInternet", &AnnouncePopup::noInternet);
  f.Field("txtEquip", &AnnouncePopup::txtEquip);
  f.Field("txtInternet", &AnnouncePopup::txtInternet);
});

}  // namespace game
