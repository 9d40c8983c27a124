#pragma once
// Tells one callback when its component is enabled (true) and disabled (false).
#include <functional>

#include "engine/core/Component.h"

namespace game {

class EvenDisableListener : public engine::Component {
 public:
  std::function<void(bool)> callback;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
