/*
 * Runs the track of level-end gifts: it parses the catalogue, keeps a filtered working list beside
 * it and hands out the gift at the front. Parse or Load fills the catalogue and copies it into the
 * working list, UpdateData then thins that list by the saved skip list, and TakeGift consumes its
 * head. Progress, gift index and skip list live in SaverData, so separate copies of the track
 * share them while each has its own working list. UpdateData only removes; getting a gift back
 * takes a Reload.
 */
#include "game/data/GiftFinishLevel.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"
#include "game/data/SaverData.h"

namespace game {

void GiftFinishLevel::Reload() { listDataUse = data; }

void GiftFinishLevel::UpdateData(const std::vector<std::string>& skip) {
  std::erase_if(listDataUse, [&skip](const GiftFollowLevel& gift) {
    // A gift without an action has no identifier to match, so it stays in the list.
    if (!gift.action) return false;
    return std::find(skip.begin(), skip.end(), gift.action->GetID()) != skip.end();
  });
}

void GiftFinishLevel::UpdateData() { UpdateData(SaverData::GiftSkipID()); }

void GiftFinishLevel::RemoveNullAction() {
  std::erase_if(data, [](const GiftFollowLevel& gift) { return !gift.action; });
}

void GiftFinishLevel::InsertNew() {
  // An index outside the catalogue would make an invalid iterator. With three gifts, 99 is clamped
  // to 3 and appends, and -2 is clamped to 0 and inserts in front.
  const int at = std::clamp(indexAdd, 0, static_cast<int>(data.size()));
  data.insert(data.begin() + at, GiftFollowLevel{});
}

const GiftFollowLevel* GiftFinishLevel::GetGift() {
  if (listDataUse.empty()) {
    // The skip list must be emptied before the refill is filtered, or UpdateData would remove the
    // same gifts again and the list would stay empty.
    SaverData::GiftSkipID().clear();
    Reload();
    UpdateData();
  }
  return listDataUse.empty() ? nullptr : &listDataUse.front();
}

int GiftFinishLevel::GetIndexGift(int idMain, int idSkin) const {
  for (size_t i = 0; i < listDataUse.size(); ++i) {
    const auto& action = listDataUse[i].action;
    if (action && action->CompareAction(idMain, idSkin)) return static_cast<int>(i);
  }
  return -1;
}

int GiftFinishLevel::GetPercent(int indexGift) const {
  if (indexGift < 0) return 0;
  const size_t i = static_cast<size_t>(indexGift);
  if (i < percentGet.size()) return percentGet[i];
  if (percentGetLoop.empty()) return 0;
  // The loop starts counting where percentGet ends. With percentGet {50, 34} and percentGetLoop
  // {25, 20}, gift 3 gives (3 - 2) % 2 = 1 and so 20, and gift 4 wraps back to 25. The empty check
  // above also keeps the modulo from dividing by zero.
  return percentGetLoop[(i - percentGet.size()) % percentGetLoop.size()];
}

bool GiftFinishLevel::TakeGift() {
  const GiftFollowLevel* head = GetGift();
  const int index = SaverData::IndexGift();
  const int frontier = SaverData::LevelUnlocked();
  // Done before the test for a missing gift, so the level is set even when the track is empty. A
  // frontier of 15 gives level 19, while 14 leaves it alone.
  if (index == 1 && frontier > 14) SaverData::SetLevelGetSkin(frontier + 4);
  if (!head) return false;
  // `head` points into listDataUse, where UpdateData erases below. The copy also shares ownership
  // of the action, which keeps it alive through the call.
  const GiftFollowLevel gift = *head;  // the list in use changes below
  SaverData::GiftHaveNotGot().push_back(index);
  if (gift.action) {
    SaverData::AddNewIDRewardSkip(gift.action->GetID());
    gift.action->MakeAction(false);
  }
  // Must follow the skip-list entry made above: that entry is what removes the taken gift and lets
  // the next one become the head.
  UpdateData();
  SaverData::SetIndexGift(index + 1);
  SaverData::SetPercentGift(0);
  return true;
}

void GiftFinishLevel::UpdateListGift() const {
  auto& notTaken = SaverData::GiftHaveNotGot();
  // Limited by both numbers so that the subscript stays in range: gift index 5 with three gifts
  // left checks positions 0 to 2.
  const int end = std::min(SaverData::IndexGift(), NumberGift());
  for (int i = 0; i < end; ++i) {
    const auto& action = listDataUse[static_cast<size_t>(i)].action;
    // Gifts that are always "got", such as unlimited lives, are therefore not added here.
    if (!action || action->IsGot()) continue;
    if (std::find(notTaken.begin(), notTaken.end(), i) == notTaken.end()) notTaken.push_back(i);
  }
}

// ---- loading ----
bool GiftFinishLevel::Parse(const nlohmann::ordered_json& doc, GiftFinishLevel& out) {
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[GiftFinishLevel] the catalogue is not an object");
    return false;
  }
  // Everything is read into a local object and moved out at the end, so a failed parse leaves
  // `out` untouched.
  GiftFinishLevel read;
  try {
    JsonFields::Read(in, "indexAdd", read.indexAdd, "");
    JsonFields::Read(in, "percentGet", read.percentGet, "");
    JsonFields::Read(in, "percentGetLoop", read.percentGetLoop, "");
    BasicInfo::ReadEntries(in, "data", "", "GiftFinishLevel",
                           [&read](const nlohmann::json& item, const std::string& at) {
                             GiftFollowLevel gift;
                             gift.FromJson(item, at);
                             // Thrown before push_back, so a gift without an action does not enter
                             // the catalogue.
                             if (!gift.action) throw JsonFields::Error(at + " has no usable action");
                             read.data.push_back(std::move(gift));
                           });
  } catch (const JsonFields::Error& e) {
    Logs::LogError(std::string("[GiftFinishLevel] ") + e.what());
    return false;
  }
  read.Reload();
  out = std::move(read);
  return true;
}

std::shared_ptr<GiftFinishLevel> GiftFinishLevel::Load(const std::string& path) {
  bool parsed = false;
  auto shared = engine::Resources::LoadData<GiftFinishLevel>(
      path, [&parsed](const nlohmann::ordered_json& in, GiftFinishLevel& out) {
        parsed = Parse(in, out);
        return parsed;
      });
  if (!shared) return nullptr;
  // `parsed` stays false when LoadData answers without running the callback, so Check and its file
  // lookups are not repeated for a catalogue that is already loaded.
  if (parsed)
    for (const auto& problem : shared->Check()) Logs::LogError("[GiftFinishLevel] " + path + ": " + problem);
  // The copy has its own lists, so taking gifts from it leaves the shared catalogue alone. The
  // action objects are still shared, which works because they are held as const.
  auto copy = std::make_shared<GiftFinishLevel>(*shared);
  copy->Reload();
  return copy;
}

std::vector<std::string> GiftFinishLevel::Check() const {
  std::vector<std::string> problems;
  std::map<std::string, size_t> ids;
  for (size_t i = 0; i < data.size(); ++i) {
    const GiftFollowLevel& gift = data[i];
    const std::string name = "gift " + std::to_string(i);
    if (!gift.action) {
      problems.push_back(name + " has no action");
    } else {
      const std::string id = gift.action->GetID();
      // emplace keeps the existing entry on a clash, so the message names the first gift that used
      // the identifier, even for a third duplicate.
      auto [it, fresh] = ids.emplace(id, i);
      if (!fresh)
        problems.push_back(name + " has the identifier \"" + id + "\" of gift " + std::to_string(it->second) +
                           " (both would be skipped together)");
    }
    if (gift.sprBorder.empty())
      problems.push_back(name + " has no picture");
    else if (!engine::Assets::Exists(gift.sprBorder, ".svg"))
      problems.push_back(name + ": picture " + gift.sprBorder + ".svg does not exist");
  }
  if (percentGetLoop.empty()) problems.push_back("percentGetLoop is empty (gifts after percentGet would never fill)");
  for (int step : percentGet)
    if (step <= 0) problems.push_back("percentGet has a step of " + std::to_string(step));
  for (int step : percentGetLoop)
    if (step <= 0) problems.push_back("percentGetLoop has a step of " + std::to_string(step));
  return problems;
}

}  // namespace game
