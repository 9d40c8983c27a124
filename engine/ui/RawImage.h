#pragma once
// A UI picture from a texture the program made at run time (a snapshot of the screen) rather than from
// an SVG. Shares the texture, so it stays valid for as long as the picture shows it.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, in 0..1 from its top-left

  void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace engine
