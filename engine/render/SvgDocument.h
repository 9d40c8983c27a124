#pragma once
// One parsed SVG file (librsvg), kept so that each new pixel size rasterizes without parsing again.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine {

class SvgDocument {
 public:
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // nullptr with *why set when the file is missing, not SVG, or has no usable size.
  static std::unique_ptr<SvgDocument> LoadFile(const std::string& path, std::string* why);
  // foldOpacity: parse FoldShapeOpacity(bytes) instead (the same picture, rasterized much faster).
  static std::unique_ptr<SvgDocument> FromData(const std::string& bytes, std::string* why, bool foldOpacity = true);

  // The same picture with `opacity` on each shape that paints only its fill (or only its stroke) moved
  // onto that paint (fill-opacity, stroke-opacity). librsvg draws an element with opacity through an
  // offscreen layer the size of the whole picture; on a shape with one paint the alpha on the paint
  // gives the same pixels. Shapes with both paints, an inherited paint alpha, a filter, mask, clip or
  // markers, shapes under defs (and documents with <use> or CSS) are left as they are.
  static std::string FoldShapeOpacity(const std::string& svg);

  // The document's own size in pixels: width/height, else the viewBox.
  Vec2 NaturalSize() const { return natural_; }
  // Rasterizes into exactly w x h pixels; the drawing keeps its aspect, centred (the SVG's own
  // preserveAspectRatio). Empty on failure.
  PixelImage Rasterize(int w, int h, std::string* why) const;
  // The same as 0xAARRGGBB words with straight alpha (the textures' own format), in one buffer.
  // stretch: the drawing fills w x h exactly whatever its aspect, as a quad of that size shows it.
  std::vector<uint32_t> RasterizeArgb(int w, int h, bool stretch, std::string* why) const;

 private:
  struct Impl;
  explicit SvgDocument(std::unique_ptr<Impl> impl, Vec2 natural);
  std::unique_ptr<Impl> impl_;
  Vec2 natural_;
};

}  // namespace engine
