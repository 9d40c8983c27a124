// Authored fields of the level manager and the level root.
#include "engine/core/Reflection.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"

namespace game {

// The quoted strings are the authored spelling of each condition, so renaming one here must go
// together with the data that uses it.
PT_REGISTER_COMPONENT(LevelData, [](auto& f) {
  f.Enum("condition", &LevelData::condition,
         {{"Princess", Condition::Princess}, {"Enemy", Condition::Enemy}, {"Chest", Condition::Chest},
          {"Coin", Condition::Coin}, {"Hero", Condition::Hero}, {"Other", Condition::Other}});
  f.Field("target", &LevelData::target);
  f.Field("activeRequired", &LevelData::activeRequired);
  f.Field("direction", &LevelData::direction);
  f.Field("background", &LevelData::background);
});

// Registers just these three fields; running state such as currentLevel, currentTarget and
// hasFinish is left out, so it is not authored.
PT_REGISTER_COMPONENT(LevelManager, [](auto& f) {
  f.Field("forCreatingLevel", &LevelManager::forCreatingLevel);
  f.Field("heroPosDemo", &LevelManager::heroPosDemo);
  f.Field("handTutorial", &LevelManager::handTutorial);
});

}  // namespace game
