#pragma once
// Marks the gift box shown in the home; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class GiftInHome : public engine::Component {};

}  // namespace game
