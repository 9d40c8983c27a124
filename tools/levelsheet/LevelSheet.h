#pragma once
// Draws shipped levels side by side on one picture, each as the game shows it after a moment at rest
// (a fresh headless game per level, the online services off), so a block can be judged at a glance.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SheetOptions {
  std::vector<int> levels;        // 1-based level numbers, in the order drawn (left to right, then rows)
  int cellWidth = 270, cellHeight = 480;
  int columns = 5;
  int gap = 12;                   // pixels between cells and around the sheet
  double seconds = 1.0;           // game time each level runs before it is drawn
  std::string assetsDir;          // empty: the built-in assets
  uint64_t seed = 7;
};

struct Sheet {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
};

// The sheet, or false with the reason (a level that does not start, a bad size).
bool DrawSheet(const SheetOptions& options, Sheet& out, std::string* error);
bool WritePng(const Sheet& sheet, const std::string& path, std::string* error);

}  // namespace tools
