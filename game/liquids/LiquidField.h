#pragma once
// Hands every enabled liquid particle and drop to one metaball renderer each frame. LiquidField::Ensure() makes the
// field object the first time a level has liquid.
#include "engine/core/Component.h"

namespace engine {
class MetaballRenderer;
}

namespace game {

class LiquidField : public engine::Component {
 public:
  void LateUpdate() override;
  // The scene's field, made (in the "Liquid" sorting layer's place: Default, order 5) when there is none.
  static LiquidField* Ensure();
  engine::MetaballRenderer* renderer() const;
};

}  // namespace game
