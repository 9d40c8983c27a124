#pragma once
// What happened to a reported target.

namespace game {

enum class Interactive { Destroy = 0, Rescure = 1 };

}  // namespace game
