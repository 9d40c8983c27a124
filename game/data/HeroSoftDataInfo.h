#pragma once
// An owned hero in the player record: its current skin and the skins owned.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct HeroSoftDataInfo {
  int id = 0;                // hero id
  int cs = 0;                // current skin
  std::vector<int> lss;      // owned skin ids

  HeroSoftDataInfo() = default;
  // A hero owning one skin, which is also its current skin.
  HeroSoftDataInfo(int idHero, int idSkin) : id(idHero), cs(idSkin), lss{idSkin} {}

  bool Owns(int idSkin) const;

  void ToJson(nlohmann::ordered_json& out) const;  // {"id","cs","lss"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
