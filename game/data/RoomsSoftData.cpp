/*
 * Keeps the player's rooms and video counts, creating entries as they are asked for, and turns a
 * level into the current room and its number of open slots. The level arithmetic is static and
 * needs no stored data; IsUnlockLastDecoration combines it with the stored rooms.
 */
#include "game/data/RoomsSoftData.h"

#include <algorithm>

#include "game/data/JsonFields.h"

namespace game {

RoomDecorations& RoomsSoftData::GetRoomData(int idRoom) {
  for (auto& r : rms)
    if (r.id == idRoom) return r;
  rms.emplace_back(idRoom);
  return rms.back();
}

void RoomsSoftData::ChangeRoomData(int idRoom, int idDecoration, int idSkinDecoration) {
  GetRoomData(idRoom).GetDecoration(idDecoration).idS = idSkinDecoration;
}

// Counts belong to the exact triple of room, slot and skin. Reading an unknown triple also appends
// an entry, which the next ToJson writes out.
WatchRoomDataInfo& RoomsSoftData::Watch(int idRoom, int idDeco, int idSkin) {
  for (auto& w : wrd)
    if (w.rid == idRoom && w.did == idDeco && w.sid == idSkin) return w;
  wrd.emplace_back(idRoom, idDeco, idSkin);
  return wrd.back();
}

int RoomsSoftData::WatchAdsRoom(int idRoom, int idDeco, int idSkin) { return ++Watch(idRoom, idDeco, idSkin).tw; }

int RoomsSoftData::GetWatchAdsRoom(int idRoom, int idDeco, int idSkin) { return Watch(idRoom, idDeco, idSkin).tw; }

int RoomsSoftData::CurrentRoom(int levelUnlocked) { return std::max(0, levelUnlocked) / kLevelsPerRoom; }

// Level 93 lies in room 2, and 93 % 40 = 13 gives 13 / 5 = 2 open slots. A negative level counts
// as 0.
int RoomsSoftData::OpenedSlots(int levelUnlocked) {
  return (std::max(0, levelUnlocked) % kLevelsPerRoom) / kLevelsPerSlot;
}

// With no slot open the right-hand side is -1, so no identity from 0 up matches.
bool RoomsSoftData::IsLastItemUnlock(int idRoomCheck, int idDecorationCheck, int levelUnlocked) {
  return idRoomCheck == CurrentRoom(levelUnlocked) && idDecorationCheck == OpenedSlots(levelUnlocked) - 1;
}

// Asking may append the room and the slot; a new slot holds -1, so the answer is then false.
bool RoomsSoftData::IsUnlockLastDecoration(int levelUnlocked) {
  const int k = OpenedSlots(levelUnlocked);
  if (k == 0) return true;
  return GetRoomData(CurrentRoom(levelUnlocked)).GetDecoration(k - 1).idS != -1;
}

void RoomsSoftData::ToJson(nlohmann::ordered_json& out) const {
  out["rms"] = JsonFields::WriteRecords(rms);
  out["wrd"] = JsonFields::WriteRecords(wrd);
}

void RoomsSoftData::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::ReadRecords(in, "rms", rms, path);
  JsonFields::ReadRecords(in, "wrd", wrd, path);
}

}  // namespace game
