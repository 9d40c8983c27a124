#pragma once
// Rewarded videos watched towards one skin of one slot of one room.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct WatchRoomDataInfo {
  int rid = 0;  // room
  int did = 0;  // slot
  int sid = 0;  // skin
  int tw = 0;   // videos watched

  WatchRoomDataInfo() = default;
  WatchRoomDataInfo(int room, int slot, int skin) : rid(room), did(slot), sid(skin), tw(0) {}

  int RoomID() const { return rid; }
  int DecorationID() const { return did; }
  int SkinID() const { return sid; }
  int TimeWatch() const { return tw; }

  void ToJson(nlohmann::ordered_json& out) const;  // {"rid","did","sid","tw"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
