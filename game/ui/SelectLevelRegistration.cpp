// Authored fields of the level select.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/ui/CellViewSelectLevel.h"
#include "game/ui/ItemCellView.h"
#include "game/ui/RippleButton.h"
#include "game/ui/SelectLevelPanel.h"

namespace game {

// Ties the authored names of the level select's panel, row and cell to their C++ members. The
// panel also pulls in its base class, while the row and the cell list only their own fields.
PT_REGISTER_COMPONENT(SelectLevelPanel, [](auto& f) {
  f.Inherit(engine::TypeTag<Panel>{});
  f.Field("buttonBack", &SelectLevelPanel::buttonBack);
  f.Field("scroller", &SelectLevelPanel::scroller);
  f.Field("cellViewPrefab", &SelectLevelPanel::cellViewPrefab);
  // The panel treats a value below 1 as 1; it should match the number of cells in the row
  // template.
  f.Field("numberOfCellsPerRow", &SelectLevelPanel::numberOfCellsPerRow);
});

PT_REGISTER_COMPONENT(CellViewSelectLevel, [](auto& f) { f.Field("rowCellViews", &CellViewSelectLevel::rowCellViews); });

PT_REGISTER_COMPONENT(ItemCellView, [](auto& f) {
  f.Field("levelTxt", &ItemCellView::levelTxt);
  f.Field("unlockImg", &ItemCellView::unlockImg);
  f.Field("currentImg", &ItemCellView::currentImg);
  f.Field("btnItem", &ItemCellView::btnItem);
  f.Field("container", &ItemCellView::container);
});

}  // namespace game
