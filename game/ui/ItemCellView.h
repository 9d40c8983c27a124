#pragma once
// One level of the level-select grid: its number, and the look of an unlocked, current or locked level.
// Refilled by the recycling list whenever it shows another level; only a tap on it starts anything.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;
struct DataSelectLevel;

class ItemCellView : public engine::Component {
 public:
  enum class State { Unlocked, Current, Locked };

  engine::Handle<engine::Text> levelTxt;
  int levelInt = -1;
  engine::Handle<engine::Image> unlockImg, currentImg;
  engine::Handle<RippleButton> btnItem;
  engine::Handle<engine::GameObject> container;
  int DataIndex = -1;
  std::function<void(ItemCellView&)> selected;
  std::shared_ptr<DataSelectLevel> data;
  State state = State::Locked;

  // lastPicked -1: nothing picked in this run. A level above the frontier is locked whatever was picked.
  static State StateOf(int level, int levelUnlocked, int lastPicked);

  void SetData(int dataIndex, std::shared_ptr<DataSelectLevel> levelData, std::function<void(ItemCellView&)> onSelected);
  // The button: asks the panel to select this level, then plays it or says why not.
  void OnSelected();
  void SelectedChanged(bool isSelected);

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListening();
  bool tapped_ = false;  // the selection now being notified comes from a tap on this cell
  int listenId_ = 0;
};

}  // namespace game
