#pragma once
// The build list (0 logo, 1 game) and the development scenes, and the engine systems the game runs with.
//
// Scene 1 has two forms. The game scene holds the home menus and level play, and makes the level manager
// (which opens the home panel). The level scene (pintower --level N, the level tests) holds only the
// level camera, the boot when the logo was skipped, and the level manager, and starts its first level on
// its first frame; it stays the form of scene 1 for the run, so a scene reload between levels keeps it.
#include <string>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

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

  // Scene 1 as the level scene (on) or the game scene; firstLevel >= 0 is started by its first build.
  static void SetLevelScene(bool on, int firstLevel);
  static bool IsLevelScene();
  // The level scene opens the level editor on level N (0: an empty level); -1: no editor.
  static void SetEditor(int levelNumber, bool saveToAssets);
  // The camera of a level: 6 units wide whatever the screen's aspect, centred on the tower.
  static engine::GameObject* CreateLevelCamera();
};

}  // namespace game
