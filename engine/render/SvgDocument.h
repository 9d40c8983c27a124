#pragma once
// One parsed SVG file (librsvg), kept so that each new pixel size rasterizes without parsing again.
#include <memory>
#include <string>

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
  static std::unique_ptr<SvgDocument> FromData(const std::string& bytes, std::string* why);

  // The document's own size in pixels: width/height, else the viewBox.
  Vec2 NaturalSize() const { return natural_; }
  // Rasterizes into exactly w x h pixels; the drawing keeps its aspect, centred (the SVG's own
  // preserveAspectRatio). Empty on failure.
  PixelImage Rasterize(int w, int h, std::string* why) const;

 private:
  struct Impl;
  explicit SvgDocument(std::unique_ptr<Impl> impl, Vec2 natural);
  std::unique_ptr<Impl> impl_;
  Vec2 natural_;
};

}  // namespace engine
