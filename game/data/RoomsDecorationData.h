#pragma once
// The authored catalogue of the home: rooms, their decoration slots and each slot's skins with prices
// ("HardData/RoomsDecoration"). What the player placed is stored apart (RoomsSoftData, key "rs").
//
// Slots open with the frontier U (the highest level the player may play): room r opens at U = 40 r and its
// slot d at U = 40 r + 5 d + 5, so the eighth slot of a room opens together with the next room. Rooms and
// slots must therefore be authored with identities 0, 1, 2... in opening order; Check lists what is not.
//
// Lookups are linear in catalogue order and answer the first match; unknown identities answer null (0 for
// counts).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/RoomInfo.h"

namespace game {

class RoomsSoftData;

class RoomsDecorationData {
 public:
  static constexpr const char* kPath = "HardData/RoomsDecoration";

  std::vector<RoomInfo> data;

  const std::vector<RoomInfo>& Data() const { return data; }
  int GetNumberRoom() const { return static_cast<int>(data.size()); }
  const RoomInfo* GetRoom(int idRoom) const;
  // The slot (with its skins) of that room.
  const DecorationInfo* GetListSkin(int idRoom, int idDeco) const;
  int GetNumberSkin(int idRoom, int idDeco) const;
  const SkinDecorationInfo* GetSkinInfo(int idRoom, int idDeco, int idSkin) const;

  // ---- the frontier ----
  static int RoomUnlockLevel(int idRoom);
  static int DecorationUnlockLevel(int idRoom, int idDeco);
  // The catalogue has the room (the slot) and the frontier has reached it.
  bool IsRoomUnlocked(int idRoom, int levelUnlocked) const;
  bool IsDecorationUnlocked(int idRoom, int idDeco, int levelUnlocked) const;

  struct SlotRef {
    int idRoom = 0;
    int idDeco = 0;
    bool operator==(const SlotRef&) const = default;
  };
  // The slot opened last, when the catalogue has it: none while no slot of the current room is open, and
  // none once the frontier has gone past the last authored room.
  std::optional<SlotRef> LastUnlockedDecoration(int levelUnlocked) const;
  // True unless a newly opened slot is still waiting for its first skin. Unlike the stored-record rule
  // alone, a frontier beyond the catalogue has no such slot (so the home never points at a slot that is
  // not there), and nothing is added to the stored rooms by asking.
  bool IsUnlockLastDecoration(const RoomsSoftData& rooms, int levelUnlocked) const;
  // The same on the saved rooms and frontier.
  bool IsUnlockLastDecoration() const;

  // ---- loading ----
  // Bad rooms, slots and skins are logged and left out; false when the document is no catalogue at all.
  static bool Parse(const nlohmann::ordered_json& in, RoomsDecorationData& out);
  // Parsed once per path through the resource store; null (logged) when it cannot be used. Problems that
  // Check finds are logged once, when the catalogue is first loaded.
  static std::shared_ptr<const RoomsDecorationData> Load(const std::string& path = kPath);
  // Authoring problems: room and slot identities not 0, 1, 2... in order, duplicate skin identities, slots
  // without skins, skins without a picture or whose picture does not exist (Textures/....svg).
  std::vector<std::string> Check() const;
};

}  // namespace game
