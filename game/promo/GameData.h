#pragma once
// The module's own coin counter, kept under "GAMEKEY4COINS". The game pays the player's coins itself;
// the counter is still written beside them.
#include <cstdint>

namespace game {

class GameData {
 public:
  static constexpr const char* kKey = "GAMEKEY4COINS";
  static int64_t Coins();
};

}  // namespace game
