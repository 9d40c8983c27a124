#pragma once
// Keeps the visible half-width of an orthographic camera at horizonSize world units, whatever the
// screen's aspect.
#include "engine/core/Component.h"

namespace game {

class FixSizeCamera : public engine::Component {
 public:
  float horizonSize = 3;

  void Start() override;
  // Half the visible height for a screen of that size.
  static float OrthographicSizeFor(float screenW, float screenH, float horizonSize);
};

}  // namespace game
