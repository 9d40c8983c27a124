#pragma once
// Frame loop on a SpriteRenderer: `target`, or the one on this object.
#include "engine/anim/FrameLoopBase.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class SpriteFrameLoop : public FrameLoopBase {
 public:
  Handle<SpriteRenderer> target;

 protected:
  bool Show(const std::string& sprite) override;
};

}  // namespace engine
