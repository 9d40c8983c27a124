#pragma once
// Writes a built level back as a level asset: the record (envelope and every placed object's ToJsonData),
// cut into pieces of 300 code points, saved through a new file renamed over the old one so a crash or a
// full disk never leaves half a level.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/level/ObjectInGame.h"

namespace game {

class LevelData;

class LevelWriter {
 public:
  static constexpr size_t kPieceLength = 300;

  // The record of a built level. `envelope` is the record it was built from: keys the loader does not
  // read ("lvn") are kept, and `extra` entries (records that did not build) are put back at their index.
  struct Kept {
    size_t index = 0;
    JsonRecord entry;
  };
  static JsonRecord Record(LevelData& level, const JsonRecord& envelope = JsonRecord::object(),
                           const std::vector<Kept>& extra = {});
  // The object records of everything under the level's container, in child order.
  static std::vector<ObjectInGame*> PlacedObjects(LevelData& level);

  // Pieces of at most `perPiece` code points; the last holds the rest; none for an empty text. A byte
  // that is not valid UTF-8 counts as one and never splits what follows.
  static std::vector<std::string> CutPieces(const std::string& utf8, size_t perPiece = kPieceLength);
  // {"data": [pieces], "find": find}.
  static std::string AssetText(const JsonRecord& record, const std::string& find = "");

  // Objects whose transform (or a child's) is not finite: such a level is never saved.
  static std::vector<std::string> NonFinite(LevelData& level);
  // Paths of keys in `original` that `written` lacks ("dat[3].spd"): what ToJsonData cannot write back.
  static std::vector<std::string> LostKeys(const JsonRecord& original, const JsonRecord& written,
                                           const std::string& at = "");

  // Writes `text` to a new file beside `path` and renames it over `path`. False with a reason; the old
  // file is untouched then.
  static bool SaveFile(const std::string& path, const std::string& text, std::string& error);
};

}  // namespace game
