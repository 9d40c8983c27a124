/*
 * Finds a slot of one authored room and reads the room from the catalogue document.
 */
#include "game/data/RoomInfo.h"

#include "game/data/JsonFields.h"

namespace game {

const DecorationInfo* RoomInfo::GetDecoration(int idDecoration) const {
  for (const auto& d : decorations)
    if (d.identity == idDecoration) return &d;
  return nullptr;
}

void RoomInfo::FromJson(const nlohmann::json& in, const std::string& path) {
  ReadBasic(in, path);
  // Slots gather here and replace the member at the end, so an exception midway leaves the old
  // slots.
  std::vector<DecorationInfo> list;
  ReadEntries(in, "decorations", path, "RoomsDecorationData", [&](const nlohmann::json& item, const std::string& at) {
    DecorationInfo d;
    d.FromJson(item, at);
    list.push_back(std::move(d));
  });
  decorations = std::move(list);
}

}  // namespace game
