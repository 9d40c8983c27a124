#pragma once
// Starts one level on the first frame of the level scene (pintower --level N), once the level manager
// and the boot have woken.
#include "engine/core/Component.h"

namespace game {

class DirectLevelStart : public engine::Component {
 public:
  int levelIndex = 0;

  void Start() override;
};

}  // namespace game
