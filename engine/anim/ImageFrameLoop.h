#pragma once
// Frame loop on a UI Image: `target`, or the one on this object.
#include "engine/anim/FrameLoopBase.h"
#include "engine/ui/Image.h"

namespace engine {

class ImageFrameLoop : public FrameLoopBase {
 public:
  Handle<Image> target;

 protected:
  bool Show(const std::string& sprite) override;
};

}  // namespace engine
