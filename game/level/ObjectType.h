#pragma once
// What a target is, as characters' target searches see it.

namespace game {

enum class ObjectType { Hero = 0, Princess = 1, Golbin = 2, Chest = 3, Coin = 4, Sword = 5, Bug = 6, Collider = 7 };

}  // namespace game
