#pragma once
// A level asset ("LevelsHardData/Lv_001" is level index 0): the level record, a JSON text, stored cut
// into pieces of 300 characters, and the win condition read from it by Preload. The record's envelope:
//   { "cdw": "Princess"|"Enemy"|"Chest"|"Coin"|"Hero"|"Other", "ntg": targets (Enemy only),
//     "arq": required tools, "dt": walk direction, "dat": [ { "obn": "PullBar", ... }, ... ] }
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/Condition.h"

namespace game {

class LevelHardData {
 public:
  static constexpr int lengthPerString = 300;

  std::string name;               // asset name ("Lv_008")
  std::vector<std::string> data;  // the record, in pieces
  std::string find;               // search text of the authoring tool
  Condition condition = Condition::Princess;

  Condition GetCondition() const { return condition; }

  // The whole record.
  std::string OutputData() const;
  // Cuts the record into pieces of lengthPerString characters (the last holds the rest; none when empty).
  void InputData(const std::string& text);
  // Reads "cdw" from the record; a missing or unknown name, or a record that is not JSON, keeps the
  // condition (the latter is logged).
  void Preload();
  // Authoring aids: "Index: i" for every piece holding `find`; the whole record.
  void Find() const;
  void LoadText() const;

  // "Princess" -> Condition::Princess...; false for any other text.
  static bool ConditionFromName(const std::string& text, Condition& out);

  // {"data": [pieces], "find": text}. False (logged) when the document is no level asset.
  static bool Parse(const nlohmann::ordered_json& in, LevelHardData& out, std::vector<std::string>* notes = nullptr);
  // The asset at that resource path, named after its last path part, not yet preloaded; null (logged by
  // the resource store) when it cannot be loaded.
  static std::shared_ptr<LevelHardData> Load(const std::string& path);
  // The asset as a file holds it.
  std::string ToJsonText() const;
};

}  // namespace game
