#pragma once
// Prefixes of the level-end gift identifiers: "h" + hero + skin, "p" + pet + skin, and the one
// unlimited-lives gift. Ids are written in decimal without separators, so hero 1 skin 12 and hero 11
// skin 2 are both "h112" and are skipped together.

namespace game {

struct GiftConstant {
  static constexpr const char* Hero = "h";
  static constexpr const char* Pet = "p";
  static constexpr const char* UnlimitedHeart = "ulh";
};

}  // namespace game
