#pragma once
// Switches off, when the scene starts, the in-house advertisement objects listed in toDisable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class HouseAdsDisabler : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> toDisable;

  void Start() override;
};

}  // namespace game
