#pragma once
// What a level record may ask for. Records come from assets that can be damaged or hand-edited, and
// every number in them ends up in a transform, a collider, a joint or a sprite: a hero at x = 1e30, a
// wall scaled -1e30 or a sprite a hundred thousand units wide would reach the physics engine and the
// renderer, which abort, hang or exhaust memory on such input. The level builder passes each object
// record through Clean before the object reads it, and caps how many objects and characters one level
// builds; everything changed or refused is logged with "[LevelRecord]".
#include <cstddef>
#include <string>
#include <vector>

#include "game/level/ObjectInGame.h"

namespace game {

class LevelRecordGuard {
 public:
  // A level is one screen about 6 units wide; these leave generous room around it.
  static constexpr float kMaxCoordinate = 100;  // positions and offsets, each axis
  static constexpr float kMinSize = 0.01f;      // sizes and radii (sign kept: a negative size flips)
  static constexpr float kMaxSize = 100;
  static constexpr float kMinScale = 0.01f;  // scales (sign kept)
  static constexpr float kMaxScale = 10;
  static constexpr float kMaxNumber = 1e6f;  // any other number (speeds, forces, times...)
  static constexpr double kMaxFontSize = 300;  // "fts", in points
  static constexpr double kMaxTextSize = 10;   // "crz", a text's character size in units
  static constexpr size_t kMaxObjects = 100;   // objects of one level
  static constexpr int kMaxCharacters = 16;    // heroes, princesses and enemies of one level
  static constexpr int kMaxSameKind = 16;      // objects of one resource name in one level
  static constexpr size_t kMaxListEntries = 64;  // entries of any list inside an object record
  static constexpr size_t kMaxText = 1024;       // characters of a text value

  // Brings every number of one object record into range, cuts long lists and texts and removes a hung
  // object's own hung object (a chain of "mob" records). Answers one phrase per change, such as
  // "pos.x 1e+30 read as 100".
  static std::vector<std::string> Clean(JsonRecord& objectRecord);

  // "<first phrases>; ... and N more": one log line however many changes there were.
  static std::string Summary(const std::vector<std::string>& changes);
};

}  // namespace game
