#pragma once
// The shop tab a hero skin is sold under.

namespace game {

enum class Category { Regular = 0, Premium = 1, PrizeBox = 2 };

inline constexpr int kCategoryCount = 3;

}  // namespace game
