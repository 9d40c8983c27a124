#include "game/data/PrefData.h"

#include "engine/core/Reflection.h"

namespace game {

// Scenes carry it; it has no authored fields.
PT_REGISTER_COMPONENT(PrefData);

}  // namespace game
