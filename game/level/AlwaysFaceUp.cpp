/*
 * Cancels inherited rotation by setting the world angles, not local ones.
 */
#include "game/level/AlwaysFaceUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void AlwaysFaceUp::LateUpdate() { transform().SetEulerAngles({0, 0, 0}); }

}  // namespace game
