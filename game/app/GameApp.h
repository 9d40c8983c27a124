#pragma once
// Puts the game on a running engine: assets, the player's preference store, settings, the project's
// layers, the scenes of the build list, and the first scene.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace game {

// A scripted tap or swipe at world points, timed from the start of the first level.
struct PointerAction {
  engine::Vec2 from;
  engine::Vec2 to;  // a tap: the same point
  float at = 0;     // seconds after the first level starts
  bool swipe = false;
};

struct GameOptions {
  std::string dataDir;    // empty: the user's data folder
  std::string assetsDir;  // empty: the built-in assets folder
  // empty: the logo scene; "sandbox": the engine showcase; "level": the level scene with no level yet
  std::string startScene;
  std::vector<std::string> deepLinks;
  // > 0: the level scene playing level N (1-based, asset Lv_00N) at once, without the logo and menus.
  int level = 0;
  std::vector<PointerAction> pointerActions;
  // >= 0: the level editor in the level scene on level N (0: an empty level); where it saves.
  int editor = -1;
  bool editorToAssets = false;
  // false: the online services (account, payout login, world time) are never built, so nothing is sent
  // or logged about them; for tools that only play levels.
  bool onlineServices = true;
};

class GameApp {
 public:
  static bool Start(engine::Runtime& runtime, const GameOptions& options, std::string* error);
  // Registers the build list: 0 logo, 1 game (and the sandbox). Tests call it on their own engine.
  static void RegisterScenes();
  static const std::string& DataDir();
  // Forgets the game-wide state of a run (services, boot, records, the open store, level links), after
  // the runtime has shut down, so that one process can start the game again (tools that play many levels).
  static void Forget();
};

}  // namespace game
