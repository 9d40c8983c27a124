// Authored fields of the resource registry and the pet marker.
#include "engine/core/Reflection.h"
#include "game/data/PetInfo.h"
#include "game/data/ResourcesControlData.h"

namespace game {

PT_REGISTER_COMPONENT(ResourcesControlData, [](auto& f) { f.Field("maxLevel", &ResourcesControlData::maxLevel); });
PT_REGISTER_COMPONENT(PetInfo);

}  // namespace game
