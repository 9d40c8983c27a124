/*
 * Gives each object tag one shared spelling as a compile-time C string, so that assigning and
 * testing code agree. The members are plain const char*, and == between two of those compares
 * addresses, so a match by text needs std::string, std::string_view or strcmp on at least one
 * side.
 */
#pragma once
// The tags of level play. Templates carry one each; code compares them by exact text.

namespace game {

struct GameTag {
  static constexpr const char* DynamicParticle = "DynamicParticle";
  static constexpr const char* Water = "Water";
  static constexpr const char* Magma = "Magma";
  static constexpr const char* Freeze = "Freeze";
  static constexpr const char* Gas = "Gas";
  static constexpr const char* Stone = "Stone";
  static constexpr const char* Gold = "Gold";
  static constexpr const char* Player = "Player";
  static constexpr const char* Ground = "Ground";
  static constexpr const char* Coin = "Coin";
  static constexpr const char* Bug = "Bug";
  static constexpr const char* BarBell = "BarBell";
  static constexpr const char* Golbin = "Golbin";
  static constexpr const char* GolbinArcher = "GolbinArcher";
  static constexpr const char* Sword = "Sword";
  static constexpr const char* Arrow = "Arrow";
  static constexpr const char* Bar = "Bar";
  static constexpr const char* Chest = "Chest";
};

}  // namespace game
