/*
 * Gives C++ code compile-time names for the string keys of the localized texts. There is no state
 * and no function: each member is a constant pointer to a literal, read as Term::Level without an
 * instance. A mistyped member name stops the build, whereas a mistyped string still compiles, so
 * the quoted text is the part to check when a key changes.
 */
#pragma once
// Localization term keys used by the scenes' texts (the table is assets/Localization/<language>.json).
namespace game {

struct Term {
  static constexpr const char* Level = "Level";
  // The member name and the key are independent: Term::Loot_Now yields "Loot now", with a space
  // and a small n. Other keys use underscores, so a key cannot be worked out from its member name.
  static constexpr const char* Loot_Now = "Loot now";
  static constexpr const char* Setting = "Setting";
  static constexpr const char* Sound = "Sound";
  static constexpr const char* Music = "Music";
  static constexpr const char* Vibration = "Vibration";
  static constexpr const char* version = "version";
  static constexpr const char* Hero = "Hero";
  static constexpr const char* Default = "Default";
  static constexpr const char* Knight = "Knight";
  static constexpr const char* Rogue = "Rogue";
  static constexpr const char* Baron = "Baron";
  static constexpr const char* Coming_soon = "Coming_soon";
  static constexpr const char* Summoning = "Summoning";
  static constexpr const char* Dragon = "Dragon";
  static constexpr const char* Unicorn = "Unicorn";
  static constexpr const char* Sphinx = "Sphinx";
  static constexpr const char* Phoenix = "Phoenix";
  // The sign, digits and percent mark belong to the key itself: editing the 30 here changes which
  // key is asked for, not the size of a bonus.
  static constexpr const char* dragonEfx = "+30%_gold_earn";
  static constexpr const char* unicornEfx = "-20% health cooldown";
  static constexpr const char* Sphinx_Effect = "No_ads(in_effect) -20% gold earn";
  static constexpr const char* Unknown_effect = "Unknown_effect";
  static constexpr const char* My_queen = "My queen";
  static constexpr const char* My_gold = "My gold";
  static constexpr const char* Too_stronk = "Too stronk";
  static constexpr const char* Skip = "Skip";
  static constexpr const char* Skip_level = "Skip level";
  static constexpr const char* Replay = "Replay";
  static constexpr const char* Next_level = "Next_level";
  static constexpr const char* Try_Again = "Try_Again";
  static constexpr const char* skin_unlocked = "skin_unlocked";
  static constexpr const char* New_skin_unlocked = "New_skin unlocked";
  static constexpr const char* unlocked = "unlocked";
  static constexpr const char* Enjoy_unlimited_life_for_15_minutes = "Enjoy unlimited life for 15 minutes";
  static constexpr const char* Equip = "Equip";
  static constexpr const char* Get_a_heart = "Get_a_heart";
  static constexpr const char* OUT_OF_LIFE = "OUT_OF_LIFE";
  static constexpr const char* intime = "+1_in:_00:22:33";
  static constexpr const char* UNLIMITED = "UNLIMITED";
  static constexpr const char* Enjoy = "Enjoy";
  static constexpr const char* RATING = "RATING";
  static constexpr const char* Like_this_game = "Like_this game?";
  static constexpr const char* Thank_you_very_much = "Thank you very much!!!";
  // The key holds a line feed followed by a space; an exact match needs both.
  static constexpr const char* You_received_a_heart = "You received a heart.\n Let's play now";
};

}  // namespace game
