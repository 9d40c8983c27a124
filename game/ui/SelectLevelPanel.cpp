/*
 * Turns the number of levels into rows of cells and keeps one data entry per level. Awake wires
 * the back button and gives the scroll list its bind callback; each enable runs Rebuild, which
 * recreates the entries, sizes the list and jumps to the current row. Binding a row leads to
 * FillRow, which hands each cell its entry and a callback, and a picked cell returns through
 * Selected, which updates all entries.
 */
#include "game/ui/SelectLevelPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollList.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/CellViewSelectLevel.h"
#include "game/ui/DataSelectLevel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/ItemCellView.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
engine::Handle<SelectLevelPanel>& Instance() {
  static engine::Handle<SelectLevelPanel> h;
  return h;
}
}  // namespace

SelectLevelPanel* SelectLevelPanel::Registered() { return Instance().Get(); }

// The range is zero-based and inclusive: row 2 with 4 per row gives "Cell 8 to 11", even if the
// last levels of that row do not exist.
std::string SelectLevelPanel::RowName(int row, int perRow) {
  return "Cell " + std::to_string(row * perRow) + " to " + std::to_string(row * perRow + perRow - 1);
}

// Rounds up so a part-filled row still counts: 10 levels at 4 a row give (10 + 3) / 4 = 3. A
// per-row setting below 1 is treated as 1, which avoids dividing by zero.
int SelectLevelPanel::NumberOfRows() const {
  const int per = std::max(1, numberOfCellsPerRow);
  return (int(data.size()) + per - 1) / per;
}

int SelectLevelPanel::CurrentLevel() {
  // A pick counts only from 0 up to the frontier. With level 7 unlocked, a pick of 3 gives 3,
  // while -1 or 9 gives 7.
  const int unlocked = SaverData::LevelUnlocked();
  return lastLevelPicker >= 0 && lastLevelPicker <= unlocked ? lastLevelPicker : unlocked;
}

void SelectLevelPanel::Awake() {
  // The first live panel keeps the registration; OnDestroy clears it only if it belongs to the
  // panel being destroyed.
  if (!Instance().Get()) Instance() = engine::Handle<SelectLevelPanel>(this);
  engine::Handle<SelectLevelPanel> self(this);
  if (RippleButton* b = buttonBack.Get()) b->AddListener([self] {
      if (SelectLevelPanel* p = self.Get()) p->BackToHome();
    });
  if (engine::ScrollList* list = scroller.Get()) {
    if (list->itemTemplate.empty()) list->itemTemplate = cellViewPrefab;
    list->columns = 1;
    list->bind = [self](engine::GameObject* row, int r) {
      if (SelectLevelPanel* p = self.Get()) p->FillRow(row, r);
    };
  }
}

void SelectLevelPanel::OnDestroy() {
  for (auto& d : data) d->selectedChanged.RemoveAllListeners();
  if (Instance().Get() == this) Instance().Reset();
}

void SelectLevelPanel::OnEnable() { Rebuild(); }

void SelectLevelPanel::Rebuild() {
  // Entries are shared pointers and may outlive this vector, so their listeners are dropped before
  // the vector is cleared.
  for (auto& d : data) d->selectedChanged.RemoveAllListeners();
  data.clear();
  ResourcesControlData* registry = ResourcesControlData::Instance();
  const int levels = registry ? registry->MaxLevel() : 0;
  data.reserve(size_t(std::max(0, levels)));
  for (int i = 0; i < levels; ++i) {
    auto d = std::make_shared<DataSelectLevel>();
    d->levelInt = i;
    data.push_back(std::move(d));
  }
  engine::ScrollList* list = scroller.Get();
  if (!list) return;
  list->SetScrollOffset(0);
  list->SetItemCount(NumberOfRows());
  list->Refresh();
  const int per = std::max(1, numberOfCellsPerRow);
  // The clamp keeps the row valid, also with no levels: level 10 of 12 at 4 a row scrolls to row
  // 2.
  list->ScrollTo(std::clamp(CurrentLevel(), 0, std::max(0, levels - 1)) / per);
  list->Refresh();
}

void SelectLevelPanel::FillRow(engine::GameObject* row, int r) {
  if (!row) return;
  const int per = std::max(1, numberOfCellsPerRow);
  row->SetName(RowName(r, per));
  auto* view = row->GetComponent<CellViewSelectLevel>();
  if (!view) return;
  engine::Handle<SelectLevelPanel> self(this);
  auto onSelected = [self](ItemCellView& cell) {
    if (SelectLevelPanel* p = self.Get()) p->Selected(cell);
  };
  for (size_t i = 0; i < view->rowCellViews.size(); ++i) {
    ItemCellView* cell = view->rowCellViews[i].Get();
    if (!cell) continue;
    const int index = r * per + int(i);
    // Cells past the last level get a null entry: with 10 levels, row 2 has data for 8 and 9 but
    // null for 10 and 11.
    cell->SetData(index, index < int(data.size()) ? data[size_t(index)] : nullptr, onSelected);
  }
}

void SelectLevelPanel::Selected(ItemCellView& cell) {
  // Every level learns whether it is the chosen one; the tapped cell acts on its own notification.
  for (size_t i = 0; i < data.size(); ++i) data[i]->SetSelected(int(i) == cell.DataIndex);
}

void SelectLevelPanel::BackToHome() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (!ui) return;
  ui->Hide<SelectLevelPanel>();
  ui->Show<HomePanel>({}, ShowType::KeepCurrent);
}

}  // namespace game
