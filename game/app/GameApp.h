#pragma once
// Puts the game on a running engine: assets, the player's preference store, settings, the project's
// layers, the scenes of the build list, and the first scene.
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

struct GameOptions {
  std::string dataDir;    // empty: the user's data folder
  std::string assetsDir;  // empty: the built-in assets folder
  std::string startScene; // empty: the logo scene; "sandbox": the engine showcase
  std::vector<std::string> deepLinks;
};

class GameApp {
 public:
  static bool Start(engine::Runtime& runtime, const GameOptions& options, std::string* error);
  // Registers the build list: 0 logo, 1 game (and the sandbox). Tests call it on their own engine.
  static void RegisterScenes();
  static const std::string& DataDir();
};

}  // namespace game
