#pragma once
// Keeps the visible half-width of an orthographic camera at horizonSize world units, whatever the
// screen's aspect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FixSizeCamera : public engine::Component {
 public:
  float horizonSize = 3;

  void Start() override;
  // Refits when the view's size changes (a resized window).
  void LateUpdate() override;
  // Half the visible height for a screen of that size.
  static float OrthographicSizeFor(float screenW, float screenH, float horizonSize);

 private:
  void Fit();
  engine::Vec2 fitted_;
};

}  // namespace game
