#pragma once
// Draws one SVG sprite (path under assets/, no extension) centred on its object. The world size is the
// SVG's own size at 100 pixels per unit, or `size` when drawMode is Sliced or size is set.
#include <cstdint>
#include <string>

#include "engine/render/Renderable.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderable {
 public:
  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{0, 0};            // world size; zero = natural size
  Vec2 pivot{0.5f, 0.5f};     // normalised, (0,0) lower-left
  float border = 0;           // slice border in SVG pixels for Sliced
  bool greyScale = false;     // the grey-scale material
  float flash = 0;            // 0..1: the white silhouette drawn over the picture at this opacity (a hit; simple mode)

  static constexpr float kPixelsPerUnit = 100.0f;
  // Offscreen, art at least this many pixels drawn upright on whole pixels is rasterized at its drawn size.
  static constexpr int64_t kExactMinPixels = 64 * 64;

  // World size before the object's scale.
  Vec2 LocalSize() const;
  void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
