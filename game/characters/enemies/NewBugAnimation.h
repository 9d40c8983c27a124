#pragma once
// The bug's clips (the goblin's shape; templates name the kind).
#include "game/characters/enemies/MeleeEnemyAnimation.h"

namespace game {

class NewBugAnimation : public MeleeEnemyAnimation {};

}  // namespace game
