#pragma once
// The one place the game loads its authored data from, each thing on first use and kept for the run:
// the level assets (five at a time, as a block cache), the hero, pet, room, level-end gift and coin-shop
// catalogues, the condition icons and the level objects named by level records. It also answers the
// reward schedule: which hero skin a level gift may hand out, which level-end gift comes next, and where
// a hero or pet skin stands on the gift track.
//
// Level index i is the asset "LevelsHardData/Lv_{i+1:000}". A negative index is taken as 0, and MaxLevel
// never exceeds the level assets that exist (counted from Lv_001 up to the first one missing), so the
// last block may hold fewer than five assets.
#include <array>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/Condition.h"
#include "game/core/SingletonFreeAlive.h"

namespace game {

class CoinShopData;
class GiftFinishLevel;
class GiftFollowLevel;
class HeroesHardData;
class LevelHardData;
class ListPetsHardData;
class RoomsDecorationData;

class ResourcesControlData : public SingletonFreeAlive<ResourcesControlData> {
 public:
  static constexpr const char* pathContainLevel = "LevelsHardData/";
  static constexpr const char* pathTexture = "Textures/";
  static constexpr int kLevelsPerBlock = 5;
  static constexpr int kDefaultMaxLevel = 350;

  using Block = std::array<std::shared_ptr<const LevelHardData>, kLevelsPerBlock>;

  int maxLevel = kDefaultMaxLevel;  // authored number of levels (capped by the assets that exist)
  int from = -1;                    // the block held: level indices [from, to)
  int to = -1;
  Block cacheLevelLoaded;           // null where the block runs past the last level

  // Loads the hero catalogue and splits every hero's skins by category (boot).
  void PreLoad() override;

  // ---- catalogues (loaded on first access and kept; empty, logged, when their asset is unusable) ----
  HeroesHardData& Heroes();
  ListPetsHardData& Pets();
  const RoomsDecorationData& RoomData();
  GiftFinishLevel& Gifts();
  CoinShopData& CoinShop();

  // ---- levels ----
  int MaxLevel();
  // The asset of level `index` through the block cache; null (logged) past the last level or when the
  // asset inside the block is missing or unreadable.
  std::shared_ptr<const LevelHardData> GetLevel(int index);
  // The five assets of the block holding `around` (null entries past the last level).
  Block GetProcess(int around);
  // "LevelsHardData/Lv_008" for index 7.
  static std::string LevelPath(int index);
  // First index of the block holding `index` (a negative index is in block 0).
  static int BlockStart(int index);

  // ---- icons and level objects ----
  // The icon of a level condition ("Textures/icon_princess"...), empty for Hero and Other or when the
  // picture is missing. Looked up once per path.
  std::string GetSprite(Condition condition);
  // The template at a resource path ("ObjectIngame/PullBar"). The first request loads it and remembers
  // the answer, null included; every later request answers the remembered one.
  std::shared_ptr<const nlohmann::ordered_json> GetResource(const std::string& path);

  // ---- reward schedule ----
  // A Regular skin of the first hero that the player does not own, is not locked and is offered for
  // coins, picked uniformly at random; -1 when none is left.
  int GetNewSkinIndex();
  // The next level-end gift (the track starts over when every gift went out); null for an empty track.
  const GiftFollowLevel* GetGift();
  int NumberGift();
  int GetIndexGift(int idMain, int idSkin);
  int GetPercent(int indexGift);
  // Rebuilds the list in use from the catalogue less the skipped gifts (boot; isClear is not used).
  void ControlIDNewReward(bool isClear);
  void ReloadGift();
  void UpdateDataGift();

 private:
  void LoadBlock(int start, int max);

  std::shared_ptr<HeroesHardData> heroesData;
  std::shared_ptr<ListPetsHardData> petsData;
  std::shared_ptr<const RoomsDecorationData> roomsData;
  std::shared_ptr<GiftFinishLevel> gift;
  std::shared_ptr<CoinShopData> shop;
  std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>> objCache;
  std::map<std::string, std::string> textureCache;
  int levelAssets = -1;        // level assets found, counted for maxLevel = levelAssetsFor
  int levelAssetsFor = -1;
};

}  // namespace game
