#pragma once
// The goblin's clips (the bug's shape; templates name the kind).
#include "game/characters/enemies/MeleeEnemyAnimation.h"

namespace game {

class NewGoblinAnimation : public MeleeEnemyAnimation {};

}  // namespace game
