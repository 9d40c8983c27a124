#pragma once
// How alike two levels' layouts are, so that no level repeats another: a mirror image or a shifted
// copy counts as the same layout. A layout is the level's placed objects (walls with their sizes, pins
// with their direction, characters, treasure, hazards; the frame, coins and tutorial hands left out) as
// points, taken about their centre; two layouts are compared as they are and mirrored, objects of the
// same kind matched when they lie within `kNear` units.
#include <string>
#include <vector>

namespace tools {

struct LayoutItem {
  std::string kind;  // "Golbin", "Wall 5x0.5", "PullBar"
  float x = 0, y = 0;
  int turn = -1;     // degrees a pin points (0 right .. 270), -1 for what has no direction
};

struct LevelLayout {
  std::string level;
  std::vector<LayoutItem> items;
};

struct AlikePair {
  std::string a, b;
  double likeness = 0;
};

class LayoutCompare {
 public:
  static constexpr float kNear = 0.35f;
  static constexpr double kSameAbove = 0.8;  // this share of objects matched or more: the same layout

  // From a level record's text (not the asset); false with the reason.
  static bool FromRecord(const std::string& recordText, LevelLayout& out, std::string& error);
  // Matched objects over all objects (2 * matched / (a + b)), the better of as-is and mirrored: 1 for
  // the same layout, 0 for nothing in common.
  static double Likeness(const LevelLayout& a, const LevelLayout& b);
  // Every pair of level assets (Lv_*.json) in `levelsDir` at or above `threshold`, most alike first.
  static std::vector<AlikePair> AlikeLevels(const std::string& levelsDir, double threshold,
                                            std::vector<std::string>* unreadable = nullptr);
};

}  // namespace tools
