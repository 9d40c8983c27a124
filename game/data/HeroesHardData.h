#pragma once
// The authored hero catalogue ("HardData/HeroesData"). Every hero shares one shape, but the game plays
// hero 0 only: the counts and category lists below are those of the first hero in the catalogue.
// Unknown ids answer null, and counts of a catalogue without heroes answer 0 (-1 for a category list that
// was never built).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/Category.h"
#include "game/data/HeroHardDataInfo.h"

namespace game {

class HeroesHardData {
 public:
  static constexpr const char* kPath = "HardData/HeroesData";

  std::vector<HeroHardDataInfo> Heroes;
  int numberHeroes = -1;  // NumberHero, once computed

  // Skins of the first hero that are not locked (computed once and kept).
  int NumberHero();
  // Not-locked skins of the first hero in that category; -1 when the category has no list.
  int GetNumberHero(Category category) const;
  // The first hero's skins of that category, locked ones included (empty when none).
  const std::vector<SkinInfo>& GetSkin(Category category) const;
  const HeroHardDataInfo* GetHeroDataIndex(int index) const;
  const HeroHardDataInfo* GetHeroDataID(int id) const;
  const SkinInfo* GetSkinDataHero(int idHero, int idSkin) const;

  // Builds every hero's category lists (boot).
  void SplitCategory();
  // Authoring aid: the first hero's skin ids become their array positions (the lists are rebuilt).
  void FillIndexSkill();

  // ---- loading ----
  // {"Heroes": [hero...]}. A hero or skin that cannot be read is logged and left out; false when the
  // document is no catalogue at all. Unknown keys go to `notes`.
  static bool Parse(const nlohmann::ordered_json& in, HeroesHardData& out, std::vector<std::string>* notes = nullptr);
  // Loaded through the resource store and split by category; an empty catalogue (logged) when the asset
  // is missing or unusable, so callers always get neutral answers.
  static std::shared_ptr<HeroesHardData> Load(const std::string& path = kPath);
  // Authoring problems: duplicate or missing ids, skins without an icon, pictures that do not exist,
  // hero 0 without a skin in some category.
  std::vector<std::string> Check() const;
};

}  // namespace game
