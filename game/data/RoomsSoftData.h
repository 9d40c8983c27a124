#pragma once
// The decorated rooms (key "rs" of the player record) and the videos watched towards room skins.
//
// Slots open with the frontier U: each room covers 40 levels and every 5 levels open the next slot, so
// the current room is U / 40, k = (U % 40) / 5 slots of it are open and slot k - 1 is the one opened last.
#include <deque>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/data/RoomDecorations.h"
#include "game/data/WatchRoomDataInfo.h"

namespace game {

class RoomsSoftData {
 public:
  static constexpr int kLevelsPerRoom = 40;
  static constexpr int kLevelsPerSlot = 5;

  std::deque<RoomDecorations> rms;     // rooms the player has touched
  std::deque<WatchRoomDataInfo> wrd;   // videos watched per room, slot and skin

  // The room entry; appended (with no slots) when missing.
  RoomDecorations& GetRoomData(int idRoom);
  void ChangeRoomData(int idRoom, int idDecoration, int idSkinDecoration);
  // One more video for the skin; answers the new count.
  int WatchAdsRoom(int idRoom, int idDeco, int idSkin);
  // Videos watched so far (the entry is created with 0 when missing).
  int GetWatchAdsRoom(int idRoom, int idDeco, int idSkin);

  static int CurrentRoom(int levelUnlocked);
  static int OpenedSlots(int levelUnlocked);
  // Whether (room, slot) is the slot opened last.
  static bool IsLastItemUnlock(int idRoomCheck, int idDecorationCheck, int levelUnlocked);
  // Whether the slot opened last already holds a skin (true while no slot of the room is open).
  bool IsUnlockLastDecoration(int levelUnlocked);

  void ToJson(nlohmann::ordered_json& out) const;  // {"rms","wrd"}
  void FromJson(const nlohmann::json& in, const std::string& path);

 private:
  WatchRoomDataInfo& Watch(int idRoom, int idDeco, int idSkin);
};

}  // namespace game
