#pragma once
// A character's own kind, compared when two characters meet.

namespace game {

enum class CharacterType { Golbin = 0, Hero = 1, Princess = 2, Bug = 3 };

}  // namespace game
