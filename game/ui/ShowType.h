#pragma once

namespace game {

// How a newly shown panel treats the front one: dismiss it (hide and pop), pause it (hide, keep on the
// stack), keep it shown, or show a second copy of an already shown panel.
enum class ShowType { DissmissCurrent = 0, PauseCurrent = 1, KeepCurrent = 2, Duplicate = 3 };

}  // namespace game
