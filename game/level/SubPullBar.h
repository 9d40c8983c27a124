#pragma once
// The knob of a pin. The pin hides the knob's picture when the pull ends; a press on the knob's touch
// area is a press on its pin (players aim at the gold handle first).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PullBar;

class SubPullBar : public engine::Component {
 public:
  engine::Handle<PullBar> pullBar;
  engine::Handle<engine::Rigidbody2D> rb2D;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace game
