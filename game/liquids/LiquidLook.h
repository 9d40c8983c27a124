#pragma once
// The liquids' kinds as the metaball renderer sees them, and how each one looks.
#include <vector>

#include "engine/render/Metaballs.h"

namespace game {

enum class LiquidKind { Water = 0, Magma = 1, Gas = 2, Frost = 3 };
constexpr int kLiquidKinds = 4;

// Water blue with ripples; magma orange with bubbles and a glowing rim; gas a see-through green cloud with
// a dotted edge; frost pale cyan with a white rim and sparkles.
const std::vector<engine::MetaballStyle>& LiquidStyles();

}  // namespace game
