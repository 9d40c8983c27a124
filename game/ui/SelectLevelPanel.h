#pragma once
// Every level in a scrolling grid of four a row: the ones up to the frontier can be played again, the
// later ones are locked, and one is marked current (the one picked last in this run, else the frontier).
// The grid is a recycling list of row templates; on opening it starts at the top and then jumps to the
// current row.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class ScrollList;
}  // namespace engine

namespace game {

class RippleButton;
class ItemCellView;
struct DataSelectLevel;

class SelectLevelPanel : public Panel {
 public:
  engine::Handle<RippleButton> buttonBack;
  engine::Handle<engine::ScrollList> scroller;
  std::string cellViewPrefab;  // the row template
  int numberOfCellsPerRow = 4;
  std::vector<std::shared_ptr<DataSelectLevel>> data;
  static inline int lastLevelPicker = -1;

  static SelectLevelPanel* Registered();

  int NumberOfRows() const;
  // The level marked current now.
  static int CurrentLevel();
  static std::string RowName(int row, int perRow);
  void Selected(ItemCellView& cell);
  void FillRow(engine::GameObject* row, int r);
  // The back button: the home again, over which the list was opened.
  void BackToHome();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Rebuild();
};

}  // namespace game
