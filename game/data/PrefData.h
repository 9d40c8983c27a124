#pragma once
// An empty scene singleton kept for the scenes that carry it; nothing is stored through it.
#include "game/core/SingletonBind.h"

namespace game {

class PrefData : public SingletonBind<PrefData> {};

}  // namespace game
