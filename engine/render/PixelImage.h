#pragma once
// An RGBA picture in memory (straight alpha, rows top to bottom) and the pixel work done on the CPU
// before upload: cairo conversion, the grey-scale copy, the placeholder checker, outlined text.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelImage {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // w * h * 4

  PixelImage() = default;
  PixelImage(int w_, int h_) : w(w_), h(h_), rgba(size_t(w_) * size_t(h_) * 4, 0) {}
  bool Empty() const { return w <= 0 || h <= 0; }
  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }

  // cairo's ARGB32 (native-endian words, premultiplied) to straight RGBA.
  static PixelImage FromPremultipliedARGB32(const uint8_t* data, int w, int h, int stride);
  // Luminance grey, alpha kept.
  void ToGrey();
  // Every pixel white, alpha kept: the picture's silhouette.
  void ToWhite();
  // A magenta/dark checker of cells x cells squares of cellPx pixels: "this picture is missing".
  static PixelImage Checker(int cells, int cellPx);
  // Text from a coverage mask (one byte per pixel, w*h): fill colour over an outline grown by
  // outlinePx around the glyphs. The result is 2*outlinePx wider and taller.
  static PixelImage FromCoverage(const std::vector<uint8_t>& coverage, int w, int h, Color fill, int outlinePx,
                                 Color outline);
};

}  // namespace engine
