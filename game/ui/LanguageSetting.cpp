/*
 * Switches the localisation table and the small-text scale, and keeps both choices in the
 * preferences. ApplyStored restores them at start-up; SetLanguage and SetLargeText then change one
 * each, with effect at once. A code has to pass Shipped before its table is loaded.
 */
#include "game/ui/LanguageSetting.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"

namespace game {

namespace {
bool Shipped(const std::string& code) {
  const auto& all = LanguageSetting::Languages();
  return std::find(all.begin(), all.end(), code) != all.end();
}
}  // namespace

const std::vector<std::string>& LanguageSetting::Languages() {
  static const std::vector<std::string> kAll{"en", "es"};
  return kAll;
}

void LanguageSetting::ApplyStored() {
  engine::Preferences& prefs = engine::Preferences::Main();
  std::string code = prefs.GetString(kLanguageKey, kDefaultLanguage);
  if (!Shipped(code)) {
    Logs::LogWarning("[Language] stored language '" + code + "' is not shipped: English instead");
    code = kDefaultLanguage;
  }
  // A shipped table can still fail to load, so English is tried next; the test on code keeps
  // English from being loaded twice. The stored code is left as it was.
  if (!engine::Localization::Load(code) && code != kDefaultLanguage) engine::Localization::Load(kDefaultLanguage);
  engine::Text::SetSmallTextScale(LargeText() ? kLargeTextScale : 1.0f);
}

bool LanguageSetting::SetLanguage(const std::string& code) {
  if (!Shipped(code)) {
    Logs::LogError("[Language] '" + code + "' is not a shipped language: nothing changed");
    return false;
  }
  // The table is loaded first: a table that fails to load leaves the current language shown and stored.
  if (!engine::Localization::Load(code)) return false;
  engine::Preferences::Main().SetString(kLanguageKey, code);
  return true;
}

// Asks the localisation side, not the preference, which may still hold a code that ApplyStored
// passed over.
std::string LanguageSetting::Language() { return engine::Localization::language(); }

void LanguageSetting::SetLargeText(bool on) {
  engine::Preferences::Main().SetInt(kLargeTextKey, on ? 1 : 0);
  engine::Text::SetSmallTextScale(on ? kLargeTextScale : 1.0f);
}

bool LanguageSetting::LargeText() { return engine::Preferences::Main().GetInt(kLargeTextKey, 0) != 0; }

}  // namespace game
