#pragma once
// Runs the net module's main-thread completions once per frame.
#include "engine/core/Engine.h"

namespace engine {

class NetSystem : public System {
 public:
  static NetSystem* Install(Engine& engine);
  void AfterUpdate() override;
};

}  // namespace engine
