#pragma once
// A UI picture: an SVG sprite drawn simple, 9-sliced or partly filled (loading bars, timers). With no
// sprite it draws a solid rectangle of its colour.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 2 top
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float sliceBorder = 0;  // in SVG pixels, for Sliced
  bool greyScale = false;

  void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace engine
