#pragma once
// The pintower command line. Every flag is listed in one table, which also prints --help.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// A scripted pointer action, timed from the start of the first level: a tap (press and release at one
// world point) or a swipe (a drag from one world point to the other over kSwipeSeconds).
struct PointerAction {
  static constexpr float kSwipeSeconds = 0.1f;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float at = 0;  // seconds after the level starts
  bool swipe = false;
};

struct CommandLine {
  bool help = false;
  bool headless = false;
  long frames = -1;
  std::string screenshot;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string assets;
  std::string scene;
  int width = 540;
  int height = 960;
  std::vector<std::string> deepLinks;
  int level = 0;  // > 0: play this level (1-based, asset Lv_00N) at once
  std::vector<PointerAction> pointer;
  bool stats = false;
  int editor = -1;            // >= 0: the level editor on level N (0: an empty level)
  bool editorToAssets = false;  // the editor saves into the assets folder, not the data folder
};

// "X,Y@T" and "X1,Y1>X2,Y2@T" (finite numbers, T >= 0); false for anything else.
bool ParseTap(const std::string& text, PointerAction& out);
bool ParseSwipe(const std::string& text, PointerAction& out);

// False with a message for a bad command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string HelpText();

// Checks against the world outside the command line, each false with a one-line reason:
// the assets folder holds the game's assets; --level names a level that ships; the screenshot's folder
// exists and can be written.
bool CheckAssets(const std::string& assetsRoot, std::string& error);
int ShippedLevels(const std::string& assetsRoot);  // Lv_001, Lv_002, ... without a gap
bool CheckLevel(const CommandLine& cl, int shipped, std::string& error);
bool CheckScreenshot(const std::string& path, std::string& error);

}  // namespace app
