/*
 * Answers lookups in the authored room catalogue, works out which rooms and slots the level
 * frontier has opened, and loads and checks the catalogue. Deeper lookups go through the shallower
 * ones, so a missing room or slot comes out as null or 0 at the end of the chain. The unlock rules
 * take their level spans from RoomsSoftData, which applies the same spans to the stored rooms.
 * Load parses through the resource store and then logs what Check finds; Check reports and removes
 * nothing.
 */
#include "game/data/RoomsDecorationData.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/JsonFields.h"
#include "game/data/RoomsSoftData.h"
#include "game/data/SaverData.h"

namespace game {

const RoomInfo* RoomsDecorationData::GetRoom(int idRoom) const {
  for (const auto& r : data)
    if (r.identity == idRoom) return &r;
  return nullptr;
}

const DecorationInfo* RoomsDecorationData::GetListSkin(int idRoom, int idDeco) const {
  const RoomInfo* room = GetRoom(idRoom);
  return room ? room->GetDecoration(idDeco) : nullptr;
}

int RoomsDecorationData::GetNumberSkin(int idRoom, int idDeco) const {
  const DecorationInfo* deco = GetListSkin(idRoom, idDeco);
  return deco ? deco->NumberSkin() : 0;
}

const SkinDecorationInfo* RoomsDecorationData::GetSkinInfo(int idRoom, int idDeco, int idSkin) const {
  const DecorationInfo* deco = GetListSkin(idRoom, idDeco);
  return deco ? deco->GetDecorationSkin(idSkin) : nullptr;
}

// ---- the frontier ----
int RoomsDecorationData::RoomUnlockLevel(int idRoom) { return RoomsSoftData::kLevelsPerRoom * idRoom; }

// Room 2, slot 3 opens at 80 + 15 + 5 = 100. OpenedSlots(100) is 20 / 5 = 4, so both calculations
// agree that slot 3 is then the newest.
int RoomsDecorationData::DecorationUnlockLevel(int idRoom, int idDeco) {
  return RoomUnlockLevel(idRoom) + RoomsSoftData::kLevelsPerSlot * idDeco + RoomsSoftData::kLevelsPerSlot;
}

bool RoomsDecorationData::IsRoomUnlocked(int idRoom, int levelUnlocked) const {
  return GetRoom(idRoom) && levelUnlocked >= RoomUnlockLevel(idRoom);
}

bool RoomsDecorationData::IsDecorationUnlocked(int idRoom, int idDeco, int levelUnlocked) const {
  return GetListSkin(idRoom, idDeco) && levelUnlocked >= DecorationUnlockLevel(idRoom, idDeco);
}

// At level 52 the room is 52 / 40 = 1 and 12 / 5 = 2 slots are open, which gives {1, 1}. k is at
// most 7, so slot 6 is the highest this can name.
std::optional<RoomsDecorationData::SlotRef> RoomsDecorationData::LastUnlockedDecoration(int levelUnlocked) const {
  const int k = RoomsSoftData::OpenedSlots(levelUnlocked);
  if (k == 0) return std::nullopt;
  const SlotRef slot{RoomsSoftData::CurrentRoom(levelUnlocked), k - 1};
  if (!GetListSkin(slot.idRoom, slot.idDeco)) return std::nullopt;
  return slot;
}

bool RoomsDecorationData::IsUnlockLastDecoration(const RoomsSoftData& rooms, int levelUnlocked) const {
  const auto slot = LastUnlockedDecoration(levelUnlocked);
  // With no slot to fill there is nothing to wait for, hence true.
  if (!slot) return true;
  // The first stored entry answers, as the stored lookups do.
  for (const auto& room : rooms.rms) {
    if (room.id != slot->idRoom) continue;
    for (const auto& deco : room.des)
      if (deco.idD == slot->idDeco) return deco.idS != -1;
    // The room is stored but this slot is not, so no skin was chosen for it. Later entries with
    // the same room id are not consulted.
    return false;
  }
  return false;
}

bool RoomsDecorationData::IsUnlockLastDecoration() const {
  return IsUnlockLastDecoration(SaverData::Player().rs, SaverData::LevelUnlocked());
}

// ---- loading ----
bool RoomsDecorationData::Parse(const nlohmann::ordered_json& doc, RoomsDecorationData& out) {
  // The entry callbacks take plain json. The conversion sorts object keys but keeps array order,
  // on which the position checks in Check depend.
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[RoomsDecorationData] the catalogue is not an object");
    return false;
  }
  // Rooms collect here and reach out.data only after the whole read, so a failure leaves the
  // target as it was.
  std::vector<RoomInfo> rooms;
  try {
    BasicInfo::ReadEntries(in, "data", "", "RoomsDecorationData",
                           [&](const nlohmann::json& item, const std::string& at) {
                             RoomInfo r;
                             r.FromJson(item, at);
                             rooms.push_back(std::move(r));
                           });
  } catch (const JsonFields::Error& e) {
    Logs::LogError(std::string("[RoomsDecorationData] ") + e.what());
    return false;
  }
  out.data = std::move(rooms);
  return true;
}

std::shared_ptr<const RoomsDecorationData> RoomsDecorationData::Load(const std::string& path) {
  // Stays false when the store answers without running the parser, which keeps Check from logging
  // the same problems on each call.
  bool parsed = false;
  auto catalogue = engine::Resources::LoadData<RoomsDecorationData>(
      path, [&parsed](const nlohmann::ordered_json& in, RoomsDecorationData& out) {
        parsed = Parse(in, out);
        return parsed;
      });
  if (parsed && catalogue)
    for (const auto& problem : catalogue->Check()) Logs::LogError("[RoomsDecorationData] " + path + ": " + problem);
  return catalogue;
}

// Goes on after a problem, so one pass lists them all. An empty catalogue yields an empty list.
std::vector<std::string> RoomsDecorationData::Check() const {
  std::vector<std::string> problems;
  for (size_t r = 0; r < data.size(); ++r) {
    const RoomInfo& room = data[r];
    const std::string roomName = "room " + std::to_string(room.identity);
    // The unlock formulas multiply the identity, not the position, by the level span, so the list
    // order matches the opening order only when the two agree.
    if (room.identity != static_cast<int>(r))
      problems.push_back("room at position " + std::to_string(r) + " has identity " + std::to_string(room.identity) +
                         " (rooms must be 0, 1, 2... in frontier order)");
    if (room.decorations.empty()) problems.push_back(roomName + " has no slots");
    for (size_t d = 0; d < room.decorations.size(); ++d) {
      const DecorationInfo& deco = room.decorations[d];
      const std::string decoName = roomName + " slot " + std::to_string(deco.identity);
      if (deco.identity != static_cast<int>(d))
        problems.push_back(roomName + ": slot at position " + std::to_string(d) + " has identity " +
                           std::to_string(deco.identity) + " (slots must be 0, 1, 2... in opening order)");
      if (deco.skins.empty()) problems.push_back(decoName + " has no skins");
      // A fresh set for each slot: skin identities must be unique within a slot and may repeat in
      // another.
      std::set<int> seen;
      for (const auto& skin : deco.skins) {
        const std::string skinName = decoName + " skin " + std::to_string(skin.identity);
        if (!seen.insert(skin.identity).second) problems.push_back(skinName + " is listed twice");
        if (skin.spr.empty())
          problems.push_back(skinName + " has no picture");
        else if (!engine::Assets::Exists(skin.spr, ".svg"))
          problems.push_back(skinName + ": picture " + skin.spr + ".svg does not exist");
      }
    }
  }
  return problems;
}

}  // namespace game
