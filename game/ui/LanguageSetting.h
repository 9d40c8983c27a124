#pragma once
// The player's language and text size, each under a preference key of its own. The language is one of
// the shipped tables (assets/Localization/<code>.json); a switch reloads the table, and every text that
// names a term shows the new language on the next frame. Large text enlarges the plain-face texts.
#include <string>
#include <vector>

namespace game {

class LanguageSetting {
 public:
  static constexpr const char* kLanguageKey = "Language";
  static constexpr const char* kLargeTextKey = "LargeText";
  static constexpr const char* kDefaultLanguage = "en";
  static constexpr float kLargeTextScale = 1.3f;

  // The languages the game ships, in the order the settings offer them.
  static const std::vector<std::string>& Languages();
  // At start-up: the stored language (English when none is stored or the stored one is not shipped) and
  // the stored text size.
  static void ApplyStored();
  // Loads and stores a shipped language; anything else is logged and changes nothing.
  static bool SetLanguage(const std::string& code);
  static std::string Language();
  static void SetLargeText(bool on);
  static bool LargeText();
};

}  // namespace game
