#pragma once
// One authored hero: its rig, its two animation names and its skins, with the skins split by shop
// category once the catalogue is loaded (SplitCategory).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/Category.h"
#include "game/data/SkinInfo.h"

namespace game {

class HeroHardDataInfo {
 public:
  int id = -1;
  std::string name;
  int cost = 0;
  std::string skeletonData;  // rig asset path ("Anim/Hero")
  std::string baseAnim;
  std::string animWin;
  std::vector<SkinInfo> skins;
  // Category -> that category's skins in catalogue order; empty until SplitCategory.
  std::map<Category, std::vector<SkinInfo>> skinCanUse;

  const std::string& BaseAnim() const { return baseAnim; }
  const std::string& AnimWin() const { return animWin; }
  const std::map<Category, std::vector<SkinInfo>>& SkinCanUse() const { return skinCanUse; }

  // Every category gets its list, empty when no skin has it.
  void SplitCategory();
  // The skin with that id, or null.
  const SkinInfo* GetSkin(int idSkin) const;

  // Throws JsonFields::Error on a field of the wrong type; a skin that cannot be read is logged and left
  // out. Unknown keys go to `notes`.
  void FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes);
};

}  // namespace game
