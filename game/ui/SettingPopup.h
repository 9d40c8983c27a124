#pragma once
// The settings popup over the home: sound, music and vibration switches, the language and the text
// size, the maker's links and the version line. It closes through the panel stack, so the home below comes back and the
// popup is forgotten.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class SettingPopup : public HeroPanel {
 public:
  static constexpr int kVibrateMs = 60;  // the buzz that says vibration is on

  engine::Handle<RippleButton> soundButton, musicButton, vibrateButton, closeButton;
  engine::Handle<engine::GameObject> soundOn, soundOff, musicOn, musicOff, vibrateOn, vibrateOff;
  engine::Handle<engine::Text> versionText;
  // One button per shipped language (`languages` holds their codes, in the same order) and the mark
  // that shows on the current one.
  std::vector<engine::Handle<RippleButton>> languageButtons;
  std::vector<std::string> languages;
  std::vector<engine::Handle<engine::GameObject>> languageMarks;
  // Normal and large text, with their marks.
  engine::Handle<RippleButton> normalTextButton, largeTextButton;
  engine::Handle<engine::GameObject> normalTextMark, largeTextMark;
  // The maker's other games, privacy policy and terms of use (addresses from the promotion settings).
  engine::Handle<RippleButton> moreGamesButton, privacyButton, termsButton;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Close();

  void ToggleSound();
  void ToggleMusic();
  void ToggleVibrate();
  void ChooseLanguage(const std::string& code);
  void ChooseLargeText(bool on);
  void ShowMoreGames();
  void OpenPrivacyPolicy();
  void OpenTermsOfUse();
  // Opens an authored address in the browser: http(s) only, never through a shell.
  static bool OpenLink(const std::string& str);

 private:
  void Refresh();
  int shownRevision = -1;
};

}  // namespace game
