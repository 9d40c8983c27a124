/*
 * Runs the settings popup by writing each choice to its owner and then redrawing from what that
 * owner reports. Awake connects the buttons, and the toggle and choose methods change
 * SoundManager, SaverData or LanguageSetting before calling Refresh. The popup keeps no copy of
 * the switches, only the localization revision it last drew, which Update compares so that a
 * language change from elsewhere also redraws it.
 */
#include "game/ui/SettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/net/Browser.h"
#include "engine/platform/Device.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/data/SaverData.h"
#include "game/promo/VellGames.h"
#include "game/promo/VellUI.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
using ObjectRef = engine::Handle<engine::GameObject>;
// Exactly one of the two objects is meant to be active, and a missing one is skipped, so a layout
// may leave out either half.
void ShowSwitch(const ObjectRef& on, const ObjectRef& off, bool state) {
  if (engine::GameObject* g = on.Get()) g->SetActive(state);
  if (engine::GameObject* g = off.Get()) g->SetActive(!state);
}
// An unassigned button is passed over silently, so Awake can list them all without checks.
void Listen(const engine::Handle<RippleButton>& b, std::function<void()> fn) {
  if (RippleButton* btn = b.Get()) btn->AddListener(std::move(fn));
}
}  // namespace

void SettingPopup::Awake() {
  HeroPanel::Awake();
  engine::Handle<SettingPopup> self(this);
  // Wraps a member function in a callback that holds a handle instead of a raw this, so a click
  // after the popup is gone does nothing.
  auto on = [self](void (SettingPopup::*fn)()) {
    return [self, fn] {
      if (SettingPopup* s = self.Get()) (s->*fn)();
    };
  };
  Listen(soundButton, on(&SettingPopup::ToggleSound));
  Listen(musicButton, on(&SettingPopup::ToggleMusic));
  Listen(vibrateButton, on(&SettingPopup::ToggleVibrate));
  Listen(closeButton, on(&SettingPopup::Close));
  // Buttons and codes are paired by index, so a length mismatch is logged and only the common part
  // is wired: 5 buttons with 4 codes leave the last button without a listener.
  if (languageButtons.size() != languages.size())
    Logs::LogError("[SettingPopup] " + std::to_string(languageButtons.size()) + " language buttons for " +
                   std::to_string(languages.size()) + " languages");
  for (size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i) {
    // The callback captures its own copy of the code, so it does not depend on the languages
    // vector staying unchanged.
    const std::string code = languages[i];
    Listen(languageButtons[i], [self, code] {
      if (SettingPopup* s = self.Get()) s->ChooseLanguage(code);
    });
  }
  Listen(normalTextButton, [self] {
    if (SettingPopup* s = self.Get()) s->ChooseLargeText(false);
  });
  Listen(largeTextButton, [self] {
    if (SettingPopup* s = self.Get()) s->ChooseLargeText(true);
  });
  Listen(moreGamesButton, on(&SettingPopup::ShowMoreGames));
  Listen(privacyButton, on(&SettingPopup::OpenPrivacyPolicy));
  Listen(termsButton, on(&SettingPopup::OpenTermsOfUse));
}

void SettingPopup::OnEnable() { Refresh(); }

void SettingPopup::Update() {
  // Another language loaded (here or anywhere): the version line is written by code, not by term.
  if (engine::Localization::revision() != shownRevision) Refresh();
}

void SettingPopup::Refresh() {
  // Recorded on each redraw; otherwise Update would see a difference every frame and refresh again
  // and again.
  shownRevision = engine::Localization::revision();
  SoundManager* sound = SoundManager::Instance();
  // Without a SoundManager both sound and music show as off.
  ShowSwitch(soundOn, soundOff, sound && sound->SoundEffectEnable());
  ShowSwitch(musicOn, musicOff, sound && sound->BackgroundMusicEnable());
  ShowSwitch(vibrateOn, vibrateOff, SaverData::Vibrate());
  if (engine::Text* t = versionText.Get()) {
    // A term left on the text would win over the string written here.
    t->term.clear();
    t->text = engine::Localization::Get("version") + " " + engine::Device::AppVersion();
  }
  const std::string current = LanguageSetting::Language();
  // The bound check comes first, so a mark without a matching code is switched off instead of
  // reading past the end of languages.
  for (size_t i = 0; i < languageMarks.size(); ++i)
    if (engine::GameObject* m = languageMarks[i].Get()) m->SetActive(i < languages.size() && languages[i] == current);
  ShowSwitch(largeTextMark, normalTextMark, LanguageSetting::LargeText());
}

void SettingPopup::ToggleSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundEffectEnable(!sound->SoundEffectEnable());
  Refresh();
}

void SettingPopup::ToggleMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetBackgroundMusicEnable(!sound->BackgroundMusicEnable());
  Refresh();
}

void SettingPopup::ToggleVibrate() {
  const bool on = !SaverData::Vibrate();
  SaverData::SetVibrate(on);
  // The buzz comes only when vibration is switched on, so the player feels what was enabled.
  if (on) engine::Device::Vibrate(kVibrateMs);
  Refresh();
}

void SettingPopup::ChooseLanguage(const std::string& code) {
  // Picking the current language again skips SetLanguage, but the marks are still redrawn.
  if (code != LanguageSetting::Language()) LanguageSetting::SetLanguage(code);
  Refresh();
}

void SettingPopup::ChooseLargeText(bool on) {
  LanguageSetting::SetLargeText(on);
  Refresh();
}

void SettingPopup::ShowMoreGames() {
  // The promotion layer shows the list once it has pictures, else the maker's store page.
  if (VellUI* ui = VellUI::instance) {
    ui->ShowMoreGames();
    return;
  }
  OpenLink(VellGames::urlPlayStoreAccount);
}

void SettingPopup::OpenPrivacyPolicy() { OpenLink(VellGames::privacyPolicyUrl); }

void SettingPopup::OpenTermsOfUse() { OpenLink(VellGames::termsOfUseUrl); }

void SettingPopup::Close() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  // Through the stack: hidden by itself it would stay listed and come back when the next panel closes.
  if (ui && ui->Front() == this) {
    ui->Hide<SettingPopup>();
    // If nothing lies below the popup once it is hidden, the home is shown so the player is not
    // left without a panel.
    if (!ui->Front()) ui->Show<HomePanel>({}, ShowType::DissmissCurrent);
    return;
  }
  // Reached when another panel is in front or there is no manager: the popup hides itself
  // directly, and the home is shown only if a manager exists and has no front panel.
  Hide();
  if (ui && !ui->Front()) ui->Show<HomePanel>({}, ShowType::DissmissCurrent);
}

// Returns whether the browser took the address; a refusal is logged without the address itself.
bool SettingPopup::OpenLink(const std::string& str) {
  // The browser layer refuses anything but a plain http(s) address and starts no shell.
  if (!engine::Browser::Open(str)) {
    Logs::LogWarning("[SettingPopup] the link was not opened");
    return false;
  }
  return true;
}

}  // namespace game
