#pragma once
// Marks a pet's scene object; it carries no data of its own.
#include "engine/core/Component.h"

namespace game {

class PetInfo : public engine::Component {};

}  // namespace game
