/*
 * Writes and reads one hero skin's video count; both directions must keep the same keys, or saved
 * counts are lost.
 */
#include "game/data/WatchDataInfo.h"

#include "game/data/JsonFields.h"

namespace game {

void WatchDataInfo::ToJson(nlohmann::ordered_json& out) const {
  out["id"] = id;
  out["cs"] = cs;
  out["tw"] = tw;
}

void WatchDataInfo::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "id", id, path);
  JsonFields::Read(in, "cs", cs, path);
  JsonFields::Read(in, "tw", tw, path);
}

}  // namespace game
