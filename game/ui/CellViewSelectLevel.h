#pragma once
// One row of the level-select grid: its cells, left to right.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ItemCellView;

class CellViewSelectLevel : public engine::Component {
 public:
  std::vector<engine::Handle<ItemCellView>> rowCellViews;
};

}  // namespace game
