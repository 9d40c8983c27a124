#pragma once
// The track of level-end gifts ("HardData/GiftFinishLevel"): the authored gifts in order, the progress
// step of each, and the list in use — the authored gifts less those whose identifier is on the saved skip
// list (gsi). The resource registry holds one of these for the run and answers the reward schedule from
// it; the result screen takes gifts from the head of the list in use.
//
// Authored form:
//   { "indexAdd": 0, "percentGet": [50, 34], "percentGetLoop": [25, 20],
//     "data": [ { "announce": "NEW SKIN", "sprBorder": "Textures/Gifts/gift_hero_0_5",
//                 "action": { "type": "GiftActionHero", "indexHero": 0, "indexSkin": 5 } }, ... ] }
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/GiftFollowLevel.h"

namespace game {

class GiftFinishLevel {
 public:
  static constexpr const char* kPath = "HardData/GiftFinishLevel";

  int indexAdd = 0;                          // authoring aid: where InsertNew inserts
  std::vector<GiftFollowLevel> data;         // the gifts in catalogue order
  std::vector<int> percentGet;               // progress steps of the first gifts
  std::vector<int> percentGetLoop;           // progress steps repeated after them
  std::vector<GiftFollowLevel> listDataUse;  // the list in use

  // The list in use (not the catalogue).
  std::vector<GiftFollowLevel>& Data() { return listDataUse; }
  const std::vector<GiftFollowLevel>& Data() const { return listDataUse; }
  const std::vector<int>& PercentGet() const { return percentGet; }
  const std::vector<int>& PercentGetLoop() const { return percentGetLoop; }

  // The list in use becomes a fresh copy of the catalogue.
  void Reload();
  // Drops from the list in use every gift whose identifier is on the skip list (exact text comparison).
  void UpdateData(const std::vector<std::string>& skip);
  // The same against the saved skip list.
  void UpdateData();
  // Authoring aids on the catalogue itself.
  void RemoveNullAction();
  void InsertNew();  // a "NEW SKIN" gift with no picture and no action at indexAdd (clamped into range)

  // ---- the schedule ----
  int NumberGift() const { return static_cast<int>(listDataUse.size()); }
  // The head of the list in use. An empty list is first refilled with the whole catalogue and the saved
  // skip list emptied, so the track starts over once every gift went out; null only for an empty catalogue.
  // The pointer is valid until the list in use next changes.
  const GiftFollowLevel* GetGift();
  // First position in the list in use whose action gives that hero or pet skin; -1 when none.
  int GetIndexGift(int idMain, int idSkin) const;
  // Progress step of gift number indexGift: percentGet first, then percentGetLoop round and round;
  // 0 for a negative index or when there is no step to give.
  int GetPercent(int indexGift) const;

  // Takes the completed gift at the head of the track: with gift index 1 and a frontier above 14 the skin
  // gift level becomes frontier + 4; then, when there is a gift, its index joins the earned-not-taken list
  // (gdg), its identifier the skip list, it is announced, the list in use is updated, the gift index
  // moves on and the progress restarts at 0. Answers whether a gift was taken.
  bool TakeGift();
  // Gifts earned but not taken: every index below both the gift index and the size of the list in use
  // whose gift the player does not have joins gdg (once).
  void UpdateListGift() const;

  // ---- loading ----
  // Gifts whose action cannot be built are logged and left out (they could never be skipped and would
  // block the head of the track); the list in use starts as the whole catalogue. False when the
  // document is no catalogue at all.
  static bool Parse(const nlohmann::ordered_json& in, GiftFinishLevel& out);
  // A fresh working copy of the catalogue parsed once per path (the list in use is per copy); null
  // (logged) when it cannot be used. Problems that Check finds are logged on the first load.
  static std::shared_ptr<GiftFinishLevel> Load(const std::string& path = kPath);
  // Authoring problems: pictures missing, identifiers used twice (they would be skipped together), step
  // lists empty or with steps that are not positive.
  std::vector<std::string> Check() const;
};

}  // namespace game
