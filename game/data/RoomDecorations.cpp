/*
 * Finds or creates the slots of one stored room and carries the room to and from JSON.
 */
#include "game/data/RoomDecorations.h"

#include "game/data/JsonFields.h"

namespace game {

DataDecoration& RoomDecorations::GetDecoration(int idDecoration) {
  for (auto& d : des)
    if (d.idD == idDecoration) return d;
  // Appending to a deque leaves references to its other elements valid, so slots handed out
  // earlier stay usable.
  des.emplace_back(idDecoration);
  return des.back();
}

void RoomDecorations::ToJson(nlohmann::ordered_json& out) const {
  out["id"] = id;
  out["des"] = JsonFields::WriteRecords(des);
}

void RoomDecorations::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "id", id, path);
  JsonFields::ReadRecords(in, "des", des, path);
}

}  // namespace game
