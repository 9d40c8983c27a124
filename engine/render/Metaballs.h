#pragma once
// Liquids drawn on the CPU as fluid surfaces: every kind of circle adds a smooth bump to a density field of
// its own, and the field's level set is the surface. A lone circle comes out a round drop of its own
// radius; a packed pool one body with a smooth edge. Kinds never blend: each pixel belongs to the kind
// that is deepest there. Each kind has a look of its own besides its colour (ripples, bubbles and glow,
// a dotted edge, sparkles), moving with `time`, so the kinds read apart without their colours.
//
// The picture is drawn into a transparent layer, which the caller composes over the scene (as a texture
// in the window, straight into the screenshot headless): the same pixels either way.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

// How a kind's surface is dressed.
enum class MetaballPattern { Plain = 0, Ripples = 1, Bubbles = 2, DottedEdge = 3, Sparkles = 4 };

struct MetaballStyle {
  Color fill{0.25f, 0.66f, 0.96f, 1};
  Color outline{0.11f, 0.44f, 0.76f, 1};  // the darker rim
  Color top{0.55f, 0.80f, 1.0f, 1};        // the lighter band under an upward surface
  Color accent = Color::White();           // ripples, bubbles, sparkles
  Color glow{0, 0, 0, 0};                  // alpha 0: no glow outside the surface
  MetaballPattern pattern = MetaballPattern::Plain;
  float outlinePx = 2.5f;
  float topBandPx = 6;
  float glowPx = 7;
};

// One particle, in the layer's pixels. kind indexes the styles; a kind without a style is not drawn.
struct MetaballCircle {
  Vec2 center;
  float radius = 0;
  int kind = 0;
};

class MetaballRasterizer {
 public:
  // Draws the circles into `layer` (cleared to transparent first; its size is the drawing area). Circles
  // with a non-finite centre or a radius that is not positive are skipped. Keeps its scratch buffers, so
  // drawing the same sizes again allocates nothing.
  void Draw(PixelImage& layer, const std::vector<MetaballCircle>& circles, const std::vector<MetaballStyle>& styles,
            float time);

  // The field threshold and the kernel's reach in radii: a lone circle's surface lies at its radius.
  static constexpr float kReach = 2.0f;
  static float Kernel(float d2OverReach2);  // (1 - q)^2 inside the reach, 0 outside
  static float Threshold();

 private:
  std::vector<float> field_;   // one kind's field over its box
  std::vector<uint8_t> inside_;
  std::vector<float> inDist_, outDist_;
  std::vector<int> upRun_;
  std::vector<float> depth_;   // the winning signed depth (px inside the surface) per layer pixel
  std::vector<int> order_;
  // Pattern terms kept per column (ripples) or per cell of the current row of cells (bubbles, sparkles).
  struct Cell {
    float x = 0, y = 0, r = 0;
    bool on = false;
  };
  std::vector<float> colA_, colB_;
  std::vector<Cell> cells_;
};

// Straight-alpha "over" of src onto dst at (dx, dy); pixels outside dst are dropped.
void ComposeOver(PixelImage& dst, const PixelImage& src, int dx, int dy);

}  // namespace engine
