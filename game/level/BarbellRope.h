#pragma once
// A rope-hung kind with no behaviour of its own: told apart by its template and what it holds.
#include "game/level/ObjectInGameRope.h"

namespace game {

class BarbellRope : public ObjectInGameRope {};

}  // namespace game
