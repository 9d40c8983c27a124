#pragma once
// The running level, on its root object: the envelope of its record (win condition, target count,
// required tools, the hero's walk direction) and the "Object" container that holds every placed object.
// LoadLevelData builds the level from its asset and raises LoadGameFinished.
//
// Bad records never stop the game: text that is not JSON, a record that is not an object, a "dat" that
// is not an array, or nesting deeper than kMaxRecordDepth are logged and give an empty level (still
// finished, so the rest of the game goes on); an entry that is not an object, or names no template, is
// logged and skipped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Condition.h"

namespace game {

class LevelHardData;

class LevelData : public engine::Component {
 public:
  static constexpr const char* PathObject = "ObjectIngame/";
  static constexpr const char* kContainerName = "Object";
  // Deeper records are refused before they are parsed: nothing in a level needs more than a few levels,
  // and every reader further down walks records recursively.
  static constexpr int kMaxRecordDepth = 64;

  game::Condition condition = game::Condition::Princess;
  int target = 0;          // "ntg"
  int activeRequired = 0;  // "arq"
  int direction = 0;       // "dt"
  engine::Handle<engine::GameObject> background;  // authoring reference, unused in play

  // "ntg" when the condition is Enemy, 1 otherwise.
  int Target() const;
  // The child named "Object", made (at local position zero) when missing.
  engine::GameObject* ObjectContainer();

  // Builds the level from the asset's record; answers the number of objects placed.
  int LoadLevelData(const LevelHardData& asset);

  // The deepest nesting of arrays and objects in a JSON text (strings skipped).
  static int NestingDepth(const std::string& text);
};

}  // namespace game
