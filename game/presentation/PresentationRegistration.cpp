// Template names of the level's feedback components.
#include "engine/core/Reflection.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/WinConfetti.h"

namespace game {

PT_REGISTER_COMPONENT(CameraShake, [](auto&) {});
PT_REGISTER_COMPONENT(WinConfetti, [](auto&) {});

}  // namespace game
