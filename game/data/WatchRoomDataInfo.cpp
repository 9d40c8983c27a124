/*
 * Writes and reads the video count for one room, slot and skin; a key renamed in one direction
 * only would lose saved values.
 */
#include "game/data/WatchRoomDataInfo.h"

#include "game/data/JsonFields.h"

namespace game {

void WatchRoomDataInfo::ToJson(nlohmann::ordered_json& out) const {
  out["rid"] = rid;
  out["did"] = did;
  out["sid"] = sid;
  out["tw"] = tw;
}

void WatchRoomDataInfo::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "rid", rid, path);
  JsonFields::Read(in, "did", did, path);
  JsonFields::Read(in, "sid", sid, path);
  JsonFields::Read(in, "tw", tw, path);
}

}  // namespace game
