#pragma once
// A level's win condition, and the kind of every target report.

namespace game {

enum class Condition { Princess = 0, Enemy = 1, Chest = 2, Coin = 3, Hero = 4, Other = 5 };

}  // namespace game
