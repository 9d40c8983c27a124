#pragma once
// Scene-wide materials: `Fast` for items that can be used, `GrayScale` for those shown as unavailable.
// With SVG art the grey-scale material is a flag of the sprite or image; this answers which to use.
#include <string>

#include "game/core/SingletonBindAlive.h"

namespace game {

class ConfigInGame : public SingletonBindAlive<ConfigInGame> {
 public:
  std::string GrayScale = "GrayScale";
  std::string Fast = "Fast";

  const std::string& GetMatActive(bool isActive) const { return isActive ? Fast : GrayScale; }
  // True when the material answered means "draw in grey".
  bool IsGrey(const std::string& material) const { return material == GrayScale; }
};

}  // namespace game
