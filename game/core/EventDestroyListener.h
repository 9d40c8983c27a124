#pragma once
// Tells one callback when its object comes to life (true, on wake-up) and when it is destroyed (false).
#include <functional>

#include "engine/core/Component.h"

namespace game {

class EventDestroyListener : public engine::Component {
 public:
  std::function<void(bool)> callback;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
