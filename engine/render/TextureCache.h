#pragma once
// Textures made on demand and kept: SVG art rasterized at the size it is drawn, and text. Owned by the
// Renderer (renderer.Textures()). Least recently used textures are dropped past a memory cap (and text
// past a count cap), never one used since the last Present(), so a pointer from here is good for the
// rest of the frame. Fetch again each frame; repeated fetches are map lookups.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
class Texture;

class TextureCache {
 public:
  explicit TextureCache(Renderer& renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // assets/<assetPath>.svg fitted inside pixelW x pixelH (aspect kept; a size <= 0 leaves that axis
  // free; both <= 0 = natural size). Sizes are rounded up to buckets (SizeBucket on the longer side)
  // so a tweened scale reuses a few textures. grey = luminance copy (the grey-scale material); white =
  // the silhouette in white (a hit flash).
  // Missing or broken: logs "[Render] ..." once per path and answers the placeholder checker.
  const Texture* Svg(const std::string& assetPath, int pixelW, int pixelH, bool grey = false, bool white = false);
  // Exactly pixelW x pixelH (clamped to kMaxTextureSide), the drawing stretched to fill it as a quad of
  // that size shows it: a large picture drawn upright at this size is blended without scaling.
  const Texture* SvgExact(const std::string& assetPath, int pixelW, int pixelH, bool grey = false, bool white = false);
  // Rasters are also kept in this folder between runs (empty: off, the default). Every cache reads it.
  static void SetDiskFolder(const std::string& folder);
  static std::string DiskFolderInUse();
  // The SVG's own width/height (or viewBox) in pixels; kPlaceholderSize when missing or broken.
  Vec2 SvgNaturalSize(const std::string& assetPath);
  static constexpr Vec2 kPlaceholderSize{64, 64};
  const Texture* Placeholder();

  // Text in color (lines broken at wrapWidthPx when > 0 and at "\n"), optionally with an outline of
  // outlinePx around the glyphs (the texture is 2 * outlinePx larger). nullptr for empty text or when the
  // font is missing (logged once).
  const Texture* Text(FontStyle style, int pixelSize, const std::string& utf8, Color color, int wrapWidthPx = 0,
                      int outlinePx = 0, Color outline = Color::Black(), HAlign lineAlign = HAlign::Left);
  // The pixel size Text() answers for the same arguments; {0, 0} when nothing would be drawn.
  Vec2 MeasureText(FontStyle style, int pixelSize, const std::string& utf8, int wrapWidthPx = 0, int outlinePx = 0);
  // Points a style at other font files (tried in order) and drops the text made with the old ones.
  void SetFontPaths(FontStyle style, std::vector<std::string> paths);
  // The file a style draws with; empty when none opens.
  std::string FontPath(FontStyle style);

  // 8-pixel steps up to 128, then steps of about 12.5 %, capped at kMaxTextureSide.
  static int SizeBucket(int px);
  // 2048: larger art gains nothing on a phone-sized screen, and the software rasterizer mis-addresses
  // very large textures stretched over big triangles.
  static constexpr int kMaxTextureSide = 2048;

  void SetByteLimit(size_t bytes);  // default 256 MB of texture pixels
  size_t ByteLimit() const;
  void SetTextLimit(size_t count);  // default 1024 text textures
  size_t Bytes() const;             // pixels held (4 bytes each), placeholder not counted
  size_t Count() const;             // textures held
  // Drops every texture and parsed SVG (e.g. after the assets changed). Invalidates all pointers.
  void Clear();
  // Called by Renderer::Present(): textures from this frame become evictable.
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
