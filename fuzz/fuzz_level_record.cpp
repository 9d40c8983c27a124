// A level asset or record as the level store and the level tool read it: the asset's pieces joined,
// the record parsed for its win condition, and linted; a record is also packed and unpacked again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Assets.h"
#include "game/data/LevelHardData.h"
#include "tools/leveltool/LevelTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // As an asset: {"data": [pieces], "find": text}.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  std::string record = text;
  if (!doc.is_discarded()) {
    game::LevelHardData asset;
    if (game::LevelHardData::Parse(doc, asset)) {
      record = asset.OutputData();
      asset.Preload();
      game::LevelHardData again;
      again.InputData(record);
      fuzz::Check(again.OutputData() == record, "cutting a record into pieces and joining them keeps it");
    }
  }
  game::LevelHardData level;
  level.InputData(record);
  level.Preload();
  tools::LevelTool::Lint(text);
  std::string packed, unpacked, error;
  if (tools::LevelTool::Pack(record, "", packed, error)) {
    fuzz::Check(tools::LevelTool::Unpack(packed, unpacked, error), "a packed record unpacks", error);
  }
  return 0;
}
