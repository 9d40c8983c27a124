/*
 * Turns the hero catalogue document into hero entries and answers lookups on them. Load fetches
 * the JSON, Parse fills the object, Check reports authoring problems, and SplitCategory then
 * builds the lists that GetNumberHero and GetSkin read. The count in numberHeroes is shared state:
 * NumberHero fills it on first use and Parse clears it. A successful lookup hands out a pointer or
 * reference into Heroes, so it holds only while that vector is left alone.
 */
#include "game/data/HeroesHardData.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

int CountUnlocked(const std::vector<SkinInfo>& skins) {
  return static_cast<int>(std::count_if(skins.begin(), skins.end(), [](const SkinInfo& s) { return !s.isLock; }));
}

const char* CategoryName(Category c) {
  switch (c) {
    case Category::Regular: return "Regular";
    case Category::Premium: return "Premium";
    case Category::PrizeBox: return "PrizeBox";
  }
  return "?";
}

}  // namespace

// A negative numberHeroes means not counted yet, so 0 is a kept answer too: asked on an empty
// catalogue, it stays 0 until Parse resets it.
int HeroesHardData::NumberHero() {
  if (numberHeroes < 0) numberHeroes = Heroes.empty() ? 0 : CountUnlocked(Heroes.front().skins);
  return numberHeroes;
}

// With three skins in the category and one of them locked this gives 2; a list whose skins are all
// locked gives 0, which differs from the -1 of a missing list.
int HeroesHardData::GetNumberHero(Category category) const {
  if (Heroes.empty()) return -1;
  auto it = Heroes.front().skinCanUse.find(category);
  return it == Heroes.front().skinCanUse.end() ? -1 : CountUnlocked(it->second);
}

const std::vector<SkinInfo>& HeroesHardData::GetSkin(Category category) const {
  // Static, so the reference returned for a missing list outlives the call.
  static const std::vector<SkinInfo> kNone;
  if (Heroes.empty()) return kNone;
  auto it = Heroes.front().skinCanUse.find(category);
  return it == Heroes.front().skinCanUse.end() ? kNone : it->second;
}

const HeroHardDataInfo* HeroesHardData::GetHeroDataIndex(int index) const {
  return index >= 0 && index < static_cast<int>(Heroes.size()) ? &Heroes[index] : nullptr;
}

const HeroHardDataInfo* HeroesHardData::GetHeroDataID(int id) const {
  for (const auto& h : Heroes)
    if (h.id == id) return &h;
  return nullptr;
}

const SkinInfo* HeroesHardData::GetSkinDataHero(int idHero, int idSkin) const {
  const HeroHardDataInfo* hero = GetHeroDataID(idHero);
  return hero ? hero->GetSkin(idSkin) : nullptr;
}

void HeroesHardData::SplitCategory() {
  for (auto& h : Heroes) h.SplitCategory();
}

void HeroesHardData::FillIndexSkill() {
  if (Heroes.empty()) return;
  auto& skins = Heroes.front().skins;
  for (size_t i = 0; i < skins.size(); ++i) skins[i].id = static_cast<int>(i);
  // The category lists hold copies of the skins, so they keep the old ids until rebuilt: ids 4, 7,
  // 9 have just become 0, 1, 2 in `skins` alone.
  Heroes.front().SplitCategory();
}

bool HeroesHardData::Parse(const nlohmann::ordered_json& doc, HeroesHardData& out, std::vector<std::string>* notes) {
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[HeroesHardData] the catalogue is not an object");
    return false;
  }
  // Heroes gather in a local list and reach `out` only at the end, so a JsonFields::Error leaves
  // `out` as it was.
  std::vector<HeroHardDataInfo> heroes;
  try {
    BasicInfo::ReadEntries(in, "Heroes", "", "HeroesHardData", [&](const nlohmann::json& item, const std::string& at) {
      HeroHardDataInfo h;
      h.FromJson(item, at, notes);
      heroes.push_back(std::move(h));
    });
  } catch (const JsonFields::Error& e) {
    Logs::LogError(std::string("[HeroesHardData] ") + e.what());
    return false;
  }
  // rfind('_', 0) gives 0 only for a key that starts with an underscore; such keys count as
  // remarks and produce no note.
  if (notes)
    for (auto it = in.begin(); it != in.end(); ++it)
      if (it.key() != "Heroes" && it.key().rfind('_', 0) != 0) notes->push_back(it.key() + " is not a catalogue field");
  out.Heroes = std::move(heroes);
  out.numberHeroes = -1;
  return true;
}

std::shared_ptr<HeroesHardData> HeroesHardData::Load(const std::string& path) {
  auto out = std::make_shared<HeroesHardData>();
  auto doc = engine::Resources::LoadJson(path);
  std::vector<std::string> notes;
  if (!doc) {
    Logs::LogError("[HeroesHardData] " + path + " could not be loaded; no heroes");
  } else if (!Parse(*doc, *out, &notes)) {
    Logs::LogError("[HeroesHardData] " + path + " is not a hero catalogue; no heroes");
  } else {
    for (const auto& n : notes) Logs::LogWarning("[HeroesHardData] " + path + ": " + n);
    for (const auto& p : out->Check()) Logs::LogError("[HeroesHardData] " + path + ": " + p);
  }
  // Runs after a failed load as well, where it loops over no heroes. Check has already run by now,
  // so it has to read each skin's own category instead of these lists.
  out->SplitCategory();
  return out;
}

std::vector<std::string> HeroesHardData::Check() const {
  std::vector<std::string> problems;
  std::set<int> heroIds;
  for (size_t i = 0; i < Heroes.size(); ++i) {
    const HeroHardDataInfo& h = Heroes[i];
    const std::string heroName = "hero " + std::to_string(h.id);
    // A negative id never enters the set, so ids 0, -1, 0 report position 1 as having no id and
    // hero 0 as listed twice.
    if (h.id < 0) problems.push_back("hero at position " + std::to_string(i) + " has no id");
    else if (!heroIds.insert(h.id).second) problems.push_back(heroName + " is listed twice");
    std::set<int> skinIds;
    for (const SkinInfo& s : h.skins) {
      const std::string skinName = heroName + " skin " + std::to_string(s.id);
      if (s.id < 0) problems.push_back(heroName + " has a skin without an id");
      else if (!skinIds.insert(s.id).second) problems.push_back(skinName + " is listed twice");
      if (s.icon.empty()) problems.push_back(skinName + " has no icon");
      if (s.cost < 0) problems.push_back(skinName + " has a price below 0");
      for (const auto& [field, picture] : s.Pictures())
        if (!engine::Assets::Exists(picture, ".svg"))
          problems.push_back(skinName + ": " + field + " " + picture + ".svg does not exist");
    }
  }
  if (!Heroes.empty())
    for (int c = 0; c < kCategoryCount; ++c) {
      const Category cat = static_cast<Category>(c);
      if (std::none_of(Heroes.front().skins.begin(), Heroes.front().skins.end(),
                       [cat](const SkinInfo& s) { return s.category == cat; }))
        problems.push_back(std::string("the first hero has no ") + CategoryName(cat) + " skin");
    }
  return problems;
}

}  // namespace game
