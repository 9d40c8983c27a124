#pragma once
// Remote configuration keys. The scenario names are also the values of the stored `scen` field.
namespace game {

struct FireBaseConfigConstants {
  static constexpr const char* MaxLives = "Max_Life";
  static constexpr const char* Scenary = "Scenary";
  static constexpr const char* Scenary0 = "Scenary_0";
  static constexpr const char* Scenary1 = "Scenary_1";
  static constexpr const char* Scenary2 = "Scenary_2";
  // The switch that shows the remote skin (registered false at warm-up).
  static constexpr const char* Remote = "remote";
};

}  // namespace game
