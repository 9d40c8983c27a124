#pragma once
// The knob of a pin. It has no behaviour in play: the pin hides its object when the pull ends.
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
};

}  // namespace game
