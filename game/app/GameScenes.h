#pragma once
// The build list (0 logo, 1 game) and the development scenes, and the engine systems the game runs with.
#include <string>

namespace engine {
class Runtime;
}

namespace game {

class GameScenes {
 public:
  static constexpr int kLogo = 0;
  static constexpr int kGame = 1;
  static constexpr int kSandbox = 90;

  static void Register();
  // "" or "logo" -> 0, "game" -> 1, "sandbox" -> the showcase; -1 for an unknown name.
  static int IndexOf(const std::string& name);
  static void InstallSystems(engine::Runtime& runtime);
};

}  // namespace game
