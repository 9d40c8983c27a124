#pragma once
// The settings record (preference key "SD"). Own defaults are false; a new player has everything on.
#include <string>
#include <string_view>

namespace game {

class SettingData {
 public:
  bool sound = false;    // sound effects on
  bool music = false;    // music on
  bool vibrate = false;  // vibration on

  static SettingData FirstStart();

  std::string ToJsonText() const;
  static bool Parse(std::string_view text, SettingData& out, std::string* error = nullptr);
};

}  // namespace game
