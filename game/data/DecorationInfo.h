#pragma once
// One decoration slot of a room and the skins it can show.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/BasicInfo.h"
#include "game/data/SkinDecorationInfo.h"

namespace game {

class DecorationInfo : public BasicInfo {
 public:
  std::vector<SkinDecorationInfo> skins;

  const std::vector<SkinDecorationInfo>& Skins() const { return skins; }
  int NumberSkin() const { return static_cast<int>(skins.size()); }
  // First skin with that identity, in catalogue order; null when none.
  const SkinDecorationInfo* GetDecorationSkin(int idSkin) const;

  // Bad skins are logged and left out; a bad slot record itself throws JsonFields::Error.
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
