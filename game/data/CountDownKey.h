#pragma once

namespace game {

// The countdowns the manager keeps.
enum class CountDownKey { Normal_Heart = 0, Count_Down_Immune = 1 };

}  // namespace game
