/*
 * Loads authored assets on first request and answers later requests from members that keep them.
 * Levels pass through one five-slot block: GetLevel and GetProcess check the index against
 * MaxLevel, then call LoadBlock when the wanted block is not the one held, and LoadBlock alone
 * moves from, to and cacheLevelLoaded together. The icon and object lookups remember failures as
 * well as hits. The reward calls work on the hero and gift catalogues, so they may be what first
 * loads them.
 */
#include "game/data/ResourcesControlData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/CoinShopData.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/HeroesHardData.h"
#include "game/data/LevelHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"

namespace game {

void ResourcesControlData::PreLoad() { Heroes().SplitCategory(); }

// ---- catalogues ----

HeroesHardData& ResourcesControlData::Heroes() {
  // The result is dereferenced at once, so this relies on Load returning an object. Pets and
  // CoinShop do the same.
  if (!heroesData) heroesData = HeroesHardData::Load();
  return *heroesData;
}

ListPetsHardData& ResourcesControlData::Pets() {
  if (!petsData) petsData = ListPetsHardData::Load();
  return *petsData;
}

const RoomsDecorationData& ResourcesControlData::RoomData() {
  if (!roomsData) {
    // The empty replacement is kept like a loaded catalogue, so a failed load is not tried again
    // on the next call.
    roomsData = RoomsDecorationData::Load();
    // Logged by the loader; an empty home beats a null every caller has to test.
    if (!roomsData) roomsData = std::make_shared<RoomsDecorationData>();
  }
  return *roomsData;
}

GiftFinishLevel& ResourcesControlData::Gifts() {
  if (!gift) {
    gift = GiftFinishLevel::Load();
    if (!gift) gift = std::make_shared<GiftFinishLevel>();
  }
  return *gift;
}

CoinShopData& ResourcesControlData::CoinShop() {
  if (!shop) shop = CoinShopData::Load();
  return *shop;
}

// ---- levels ----

std::string ResourcesControlData::LevelPath(int index) {
  char name[24];
  std::snprintf(name, sizeof(name), "Lv_%03d", std::max(index, 0) + 1);
  return std::string(pathContainLevel) + name;
}

// Index 7 gives 7 - 7 % 5 = 5. The clamp matters because the remainder of a negative number is
// negative in C++: -7 would otherwise give -5.
int ResourcesControlData::BlockStart(int index) {
  index = std::max(index, 0);
  return index - index % kLevelsPerBlock;
}

int ResourcesControlData::MaxLevel() {
  const int authored = std::max(maxLevel, 0);
  // levelAssetsFor starts at -1, which the clamped count can't equal, so the first call counts.
  // Later calls probe the assets again only after maxLevel has changed.
  if (levelAssetsFor != authored) {
    int found = 0;
    while (found < authored && engine::Assets::Exists(LevelPath(found), ".json")) ++found;
    if (found < authored)
      // The shipped build has fewer levels than the catalogue plans for.
      engine::Log::Debug(Logs::Format("[ResourcesControlData] {0} level assets for {1} levels; playing {0}", found, authored));
    levelAssets = found;
    levelAssetsFor = authored;
  }
  return levelAssets;
}

// With 12 levels and start 10, slots 0 and 1 are filled and the loop stops at index 12. A slot
// whose asset fails stays null and is not retried while this block is held, since the range
// already covers it.
void ResourcesControlData::LoadBlock(int start, int max) {
  from = start;
  to = start + kLevelsPerBlock;
  Block block;
  for (int k = 0; k < kLevelsPerBlock; ++k) {
    const int index = start + k;
    if (index >= max) break;  // the last block holds what exists
    std::shared_ptr<LevelHardData> asset = LevelHardData::Load(LevelPath(index));
    if (!asset) {
      Logs::LogError("[ResourcesControlData] level asset " + LevelPath(index) + " is missing or unreadable");
      continue;
    }
    asset->Preload();
    block[k] = std::move(asset);
  }
  // The previous block goes before the store is asked to let go of what nobody holds.
  cacheLevelLoaded = std::move(block);
  engine::Resources::UnloadUnused();
}

std::shared_ptr<const LevelHardData> ResourcesControlData::GetLevel(int index) {
  index = std::max(index, 0);
  const int max = MaxLevel();
  if (index >= max) {
    Logs::LogErrorFormat("[ResourcesControlData] there is no level {0} ({1} levels)", index, max);
    return nullptr;
  }
  if (index < from || index >= to) LoadBlock(BlockStart(index), max);
  // For index 7 the block is [5, 10) and the slot is 2. The returned pointer shares ownership, so
  // the level outlives a later change of block.
  return cacheLevelLoaded[index - from];
}

ResourcesControlData::Block ResourcesControlData::GetProcess(int around) {
  around = std::max(around, 0);
  const int max = MaxLevel();
  if (around >= max) {
    Logs::LogErrorFormat("[ResourcesControlData] there is no level {0} ({1} levels)", around, max);
    return Block{};
  }
  const int start = BlockStart(around);
  // from is either -1 or a block start, so comparing starts is enough. The array is returned by
  // value, and a later LoadBlock leaves the caller's copy as it was.
  if (from != start) LoadBlock(start, max);
  return cacheLevelLoaded;
}

// ---- icons and level objects ----

std::string ResourcesControlData::GetSprite(Condition condition) {
  const char* icon = nullptr;
  switch (condition) {
    case Condition::Princess: icon = "icon_princess"; break;
    case Condition::Enemy: icon = "icon_enemy"; break;
    case Condition::Chest: icon = "icon_chest"; break;
    case Condition::Coin: icon = "icon_treasure"; break;
    case Condition::Hero:
    case Condition::Other: return {};
  }
  if (!icon) return {};
  const std::string path = std::string(pathTexture) + icon;
  auto it = textureCache.find(path);
  if (it != textureCache.end()) return it->second;
  std::string sprite = path;
  if (!engine::Assets::Exists(path, ".svg")) {
    Logs::LogError("[ResourcesControlData] condition icon " + path + ".svg is missing");
    sprite.clear();
  }
  // A missing icon is stored as an empty string, so its error is logged once per path.
  textureCache.emplace(path, sprite);
  return sprite;
}

std::shared_ptr<const nlohmann::ordered_json> ResourcesControlData::GetResource(const std::string& path) {
  auto it = objCache.find(path);
  if (it != objCache.end()) return it->second;
  // A missing object is the level loader's to report ("Dont find: "); a malformed one the store logs.
  std::shared_ptr<const nlohmann::ordered_json> found;
  if (engine::Resources::Exists(path)) found = engine::Resources::LoadJson(path);
  objCache.emplace(path, found);
  return found;
}

// ---- reward schedule ----

int ResourcesControlData::GetNewSkinIndex() {
  // Despite the name, the result is a skin id, not a position in the list.
  const HeroHardDataInfo* hero = Heroes().GetHeroDataIndex(0);
  if (!hero) return -1;
  auto list = hero->skinCanUse.find(Category::Regular);
  if (list == hero->skinCanUse.end()) return -1;
  std::vector<int> candidates;
  for (const SkinInfo& s : list->second)
    if (!s.isLock && s.costIap.empty() && !SaverData::SkinHeroOwned(hero->id, s.id)) candidates.push_back(s.id);
  if (candidates.empty()) return -1;
  return candidates[engine::Random::Main().Range(0, static_cast<int>(candidates.size()))];
}

const GiftFollowLevel* ResourcesControlData::GetGift() { return Gifts().GetGift(); }

int ResourcesControlData::NumberGift() { return Gifts().NumberGift(); }

int ResourcesControlData::GetIndexGift(int idMain, int idSkin) { return Gifts().GetIndexGift(idMain, idSkin); }

int ResourcesControlData::GetPercent(int indexGift) { return Gifts().GetPercent(indexGift); }

void ResourcesControlData::ControlIDNewReward(bool /*isClear*/) {
  ReloadGift();
  UpdateDataGift();
}

void ResourcesControlData::ReloadGift() { Gifts().Reload(); }

void ResourcesControlData::UpdateDataGift() { Gifts().UpdateData(); }

}  // namespace game
