/*
 * Asks the level manager, if there is one, for the chosen level, then removes its own object.
 */
#include "game/app/DirectLevelStart.h"

#include "engine/core/GameObject.h"
#include "game/level/LevelManager.h"

namespace game {

void DirectLevelStart::Start() {
  if (LevelManager* manager = LevelManager::Instance()) manager->LoadLevel(levelIndex, false, true);
  engine::Destroy(gameObject());
}

}  // namespace game
