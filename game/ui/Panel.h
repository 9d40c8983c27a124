#pragma once
// A menu screen or popup: a component on a screen template under "Prefabs/UI/<Name>/<Name>", shown and
// hidden by the panel manager. Data passed to Show/Hide is whatever the caller and the panel agree on.
#include <any>

#include "engine/core/Component.h"

namespace game {

using PanelData = std::any;

class Panel : public engine::Component {
 public:
  bool physicBackEnable = true;  // template: the back action may close it
  bool duplicated = false;

  virtual void Show(const PanelData& data = {}, bool isDuplicated = false);
  virtual void Hide(const PanelData& data = {});
  virtual void Back();
  virtual bool PhysicBackEnable() const { return physicBackEnable; }
  // The back key while this panel is in front: true when the panel dealt with it itself (the manager
  // then does nothing more); false lets the manager's Back() close it.
  virtual bool OnBackKey() { return false; }
};

}  // namespace game
