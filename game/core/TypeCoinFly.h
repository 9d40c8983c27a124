#pragma once
// Size of the flying-coins effect.

namespace game {

enum class TypeCoinFly { Small = 0, Medium = 1, High = 2, MegaSuperUltraBig = 3, Nah = 4 };

}  // namespace game
