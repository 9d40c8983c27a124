#pragma once
// One level of the level-select list: its index, whether it is the chosen one, and the notification
// that the cells showing it listen to.
#include "engine/ui/UIEvent.h"

namespace game {

struct DataSelectLevel {
  int levelInt = 0;
  bool selected = false;
  engine::UIEvent<bool> selectedChanged;

  void SetSelected(bool value) {
    selected = value;
    selectedChanged.Invoke(nullptr, "DataSelectLevel.selectedChanged", value);
  }
};

}  // namespace game
