#pragma once
// Draws liquid particles as fluid surfaces (see Metaballs.h). Whoever owns the particles fills `circles`
// in world units each frame (or keeps them while nothing moves); the renderer knows circles, kinds and
// colours only. The picture is made on the CPU over the circles' screen box and drawn as one texture, so
// the window and a headless screenshot show the same pixels.
#include <memory>
#include <vector>

#include "engine/render/Metaballs.h"
#include "engine/render/Renderable.h"

namespace engine {

class Texture;

class MetaballRenderer : public Renderable {
 public:
  std::vector<MetaballCircle> circles;  // world units
  std::vector<MetaballStyle> styles;    // by kind

  MetaballRenderer();
  ~MetaballRenderer() override;
  void Draw(const RenderContext& ctx) override;

  // The layer drawn last (its top-left at lastOrigin in target pixels); for tests and tools.
  const PixelImage& LastLayer() const { return layer_; }
  Vec2 LastOrigin() const { return origin_; }

 private:
  MetaballRasterizer raster_;
  PixelImage layer_;
  Vec2 origin_;
  std::vector<MetaballCircle> screen_;
  std::unique_ptr<Texture> texture_;
};

}  // namespace engine
