#pragma once
// The heroes the player owns (key "hr" of the player record): current hero, owned heroes with their
// skins, and videos watched per skin. Entries live in deques so a reference handed out stays valid when
// later entries are added.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/HeroSoftDataInfo.h"
#include "game/data/WatchDataInfo.h"

namespace game {

class HeroesSoftData {
 public:
  int ch = 0;                          // current hero id
  std::deque<HeroSoftDataInfo> hr;     // owned heroes
  std::deque<WatchDataInfo> hrw;       // videos watched per skin

  // Hero 0 owning skin 0, current hero 0, no watch records.
  HeroesSoftData();

  int CurrentHeroSelect() const { return ch; }
  // The current skin of the current hero (-1, logged, when that hero has no entry).
  int CurrentSkinHeroSelect() const { return GetCurrentSkinHero(ch); }

  HeroSoftDataInfo* GetHero(int idHero);
  const HeroSoftDataInfo* GetHero(int idHero) const;
  // -1 with "Hero Not Owned" when the hero has no entry.
  int GetCurrentSkinHero(int idHero) const;
  bool SkinOwned(int idHero, int idSkin) const;
  std::optional<std::vector<int>> GetAllSkin(int idHero) const;
  // True when the skin was added; false when already owned or the hero has no entry (heroes are never
  // added).
  bool BuySkin(int idHero, int idSkin);
  // Selects an owned skin of the hero (the current hero does not change).
  bool SetCurrentSkin(int idHero, int idSkin);

  int GetTimeWatch(int skin) const;
  // One more video watched for the skin; answers the new count.
  int AddTimeWatch(int skin);

  void ToJson(nlohmann::ordered_json& out) const;  // {"ch","hr","hrw"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
