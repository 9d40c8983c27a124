#pragma once
// Clips the drawing of this element's children to its rectangle (its screen bounding box when rotated)
// and keeps the pointer from reaching them outside it. Scroll lists put one on their viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
