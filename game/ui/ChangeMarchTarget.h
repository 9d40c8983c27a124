#pragma once
// Fits a canvas to the device: tablets match the height, phones the width.
#include "engine/core/Component.h"

namespace game {

class ChangeMarchTarget : public engine::Component {
 public:
  static float MatchFor(bool isTablet) { return isTablet ? 1.0f : 0.0f; }
  void Awake() override;
};

}  // namespace game
