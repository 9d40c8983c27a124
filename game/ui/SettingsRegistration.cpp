// Authored fields of the settings and rating popups.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HeroPanelFields.h"
#include "game/ui/RateMe.h"
#include "game/ui/RateMeStar.h"
#include "game/ui/RippleButton.h"
#include "game/ui/SettingPopup.h"

namespace game {

// Ties the authored names of the settings popup, the rating popup and its star to their C++
// members. Both popups first register the fields of their HeroPanel base through the shared
// HeroPanelFields helper, then add their own; the star lists only its own two. The registrations
// share no state and do not depend on one another.
PT_REGISTER_COMPONENT(SettingPopup, [](auto& f) {
  // The second argument is a nested lambda that receives its own visitor for the base part, so a
  // field added in HeroPanelFields reaches both popups without an edit here.
  f.Inherit(engine::TypeTag<HeroPanel>{}, [](auto& b) { HeroPanelFields(b); });
  f.Field("soundButton", &SettingPopup::soundButton);
  f.Field("musicButton", &SettingPopup::musicButton);
  f.Field("vibrateButton", &SettingPopup::vibrateButton);
  f.Field("closeButton", &SettingPopup::closeButton);
  f.Field("soundOn", &SettingPopup::soundOn);
  f.Field("soundOff", &SettingPopup::soundOff);
  f.Field("musicOn", &SettingPopup::musicOn);
  f.Field("musicOff", &SettingPopup::musicOff);
  f.Field("vibrateOn", &SettingPopup::vibrateOn);
  f.Field("vibrateOff", &SettingPopup::vibrateOff);
  f.Field("versionText", &SettingPopup::versionText);
  f.Field("languageButtons", &SettingPopup::languageButtons);
  // Order matters: entry i is the code for languageButtons[i] and languageMarks[i], so reordering
  // one list alone would make a button choose another language or light the wrong mark.
  f.Field("languages", &SettingPopup::languages);
  f.Field("languageMarks", &SettingPopup::languageMarks);
  f.Field("normalTextButton", &SettingPopup::normalTextButton);
  f.Field("largeTextButton", &SettingPopup::largeTextButton);
  f.Field("normalTextMark", &SettingPopup::normalTextMark);
  f.Field("largeTextMark", &SettingPopup::largeTextMark);
  f.Field("moreGamesButton", &SettingPopup::moreGamesButton);
  f.Field("privacyButton", &SettingPopup::privacyButton);
  f.Field("termsButton", &SettingPopup::termsButton);
});

// The same base step as for SettingPopup; leaving it out would drop the HeroPanel fields from this
// popup's registration.
PT_REGISTER_COMPONENT(RateMe, [](auto& f) {
  f.Inherit(engine::TypeTag<HeroPanel>{}, [](auto& b) { HeroPanelFields(b); });
  f.Field("rateButton", &RateMe::rateButton);
  f.Field("close", &RateMe::close);
  f.Field("claim", &RateMe::claim);
  f.Field("main", &RateMe::main);
  f.Field("thanks", &RateMe::thanks);
  f.Field("star", &RateMe::star);
  f.Field("txtTapToContinue", &RateMe::txtTapToContinue);
  f.Field("link", &RateMe::link);
});

PT_REGISTER_COMPONENT(RateMeStar, [](auto& f) {
  f.Field("star", &RateMeStar::star);
  f.Field("starPick", &RateMeStar::starPick);
});

}  // namespace game
