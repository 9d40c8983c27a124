/*
 * Reads one decoration skin from JSON, the basic fields first, then picture and prices.
 */
#include "game/data/SkinDecorationInfo.h"

#include "game/data/JsonFields.h"

namespace game {

void SkinDecorationInfo::FromJson(const nlohmann::json& in, const std::string& path) {
  ReadBasic(in, path);
  JsonFields::Read(in, "spr", spr, path);
  JsonFields::Read(in, "costCoin", costCoin, path);
  JsonFields::Read(in, "costVideo", costVideo, path);
  // Zero passes, while -1 throws with the field's path, after the members were overwritten.
  if (costCoin < 0) throw JsonFields::Error(JsonFields::Join(path, "costCoin") + " is negative");
  if (costVideo < 0) throw JsonFields::Error(JsonFields::Join(path, "costVideo") + " is negative");
}

}  // namespace game
