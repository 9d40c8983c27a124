/*
 * Turns pixel data from the CPU side into straight-alpha RGBA pictures, or recolours such a
 * picture in place. The builders allocate a zeroed image first, so any pixel they skip stays
 * transparent black. Colour work that runs in floats ends in ToByte, while un-premultiplying and
 * greying stay in integers. The recolouring methods leave every alpha byte alone, so a picture
 * keeps its shape.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// The stride is in bytes and may exceed w * 4. Negative sizes count as 0, and null data gives a
// transparent picture of the requested size.
PixelImage PixelImage::FromPremultipliedARGB32(const uint8_t* data, int w, int h, int stride) {
  PixelImage img(std::max(0, w), std::max(0, h));
  if (!data || img.Empty()) return img;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + size_t(y) * size_t(stride);
    uint8_t* o = img.At(0, y);
    for (int x = 0; x < w; ++x, o += 4) {
      uint32_t p;
      // Copying the word whole keeps native byte order, so the shifts below find the channels on
      // either endianness, and the row needs no alignment.
      std::memcpy(&p, row + size_t(x) * 4, 4);
      const uint32_t a = p >> 24;
      if (a == 0) continue;  // already transparent black
      if (a == 255) {        // most of a picture: nothing to divide
        o[0] = uint8_t(p >> 16);
        o[1] = uint8_t(p >> 8);
        o[2] = uint8_t(p);
        o[3] = 255;
        continue;
      }
      // Divides the alpha back out, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) /
      // 128 = 128. The cap matters when a channel exceeds its alpha, where the cast would wrap.
      auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      o[0] = un((p >> 16) & 0xff);
      o[1] = un((p >> 8) & 0xff);
      o[2] = un(p & 0xff);
      o[3] = uint8_t(a);
    }
  }
  return img;
}

void PixelImage::ToGrey() {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // Rec. 601 weights in 8.8 fixed point.
    uint8_t yv = uint8_t((77u * rgba[i] + 150u * rgba[i + 1] + 29u * rgba[i + 2] + 128u) >> 8);
    // The weights add up to 256, so white stays 255: (65280 + 128) >> 8.
    rgba[i] = rgba[i + 1] = rgba[i + 2] = yv;
  }
}

void PixelImage::ToWhite() {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
}

PixelImage PixelImage::Checker(int cells, int cellPx) {
  cells = std::max(1, cells);
  cellPx = std::max(1, cellPx);
  PixelImage img(cells * cellPx, cells * cellPx);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      bool odd = ((x / cellPx) + (y / cellPx)) & 1;
      uint8_t* o = img.At(x, y);
      o[0] = odd ? 0x20 : 0xff;
      o[1] = odd ? 0x20 : 0x00;
      o[2] = odd ? 0x20 : 0xff;
      o[3] = 0xff;
    }
  return img;
}

PixelImage PixelImage::FromCoverage(const std::vector<uint8_t>& coverage, int w, int h, Color fill, int outlinePx,
                                    Color outline) {
  // A mask shorter than w * h yields an empty picture; a longer one is accepted and its tail
  // ignored.
  if (w <= 0 || h <= 0 || coverage.size() < size_t(w) * size_t(h)) return {};
  int o = std::clamp(outlinePx, 0, 64);
  PixelImage img(w + 2 * o, h + 2 * o);

  // The outline is the coverage grown by a disc of radius o (soft by one pixel at its rim).
  std::vector<float> grown;
  if (o > 0) {
    struct Tap {
      int dx, dy;
      float weight;
    };
    std::vector<Tap> disc;
    for (int dy = -o; dy <= o; ++dy)
      for (int dx = -o; dx <= o; ++dx) {
        // With o = 2, a tap 2 pixels away weighs 0.5, one at (2, 1) about 0.26, and the corner (2,
        // 2) drops out.
        float wgt = std::clamp(float(o) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
        if (wgt > 0) disc.push_back({dx, dy, wgt});
      }
    grown.assign(size_t(img.w) * size_t(img.h), 0.0f);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float c = coverage[size_t(y) * size_t(w) + size_t(x)] / 255.0f;
        if (c <= 0) continue;
        for (const Tap& t : disc) {
          // Offsets reach at most o either way and the grown mask has a margin of o on each side,
          // so the index stays inside.
          float& g = grown[size_t(y + o + t.dy) * size_t(img.w) + size_t(x + o + t.dx)];
          // The strongest tap wins; adding them up would harden the soft rim where discs overlap.
          g = std::max(g, c * t.weight);
        }
      }
  }

  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      int sx = x - o, sy = y - o;
      float cov = (sx >= 0 && sy >= 0 && sx < w && sy < h) ? coverage[size_t(sy) * size_t(w) + size_t(sx)] / 255.0f : 0;
      float af = cov * fill.a;
      float ao = o > 0 ? grown[size_t(y) * size_t(img.w) + size_t(x)] * outline.a : 0;
      float a = af + ao * (1 - af);  // fill over outline
      uint8_t* p = img.At(x, y);
      // Skipping here also keeps the divisions below from dividing by zero.
      if (a <= 0) continue;
      // Shares of the final colour, since the output is not premultiplied: af = 0.5 over ao = 1
      // gives a = 1 and half of each colour.
      float kf = af / a, ko = ao * (1 - af) / a;
      p[0] = ToByte(fill.r * kf + outline.r * ko);
      p[1] = ToByte(fill.g * kf + outline.g * ko);
      p[2] = ToByte(fill.b * kf + outline.b * ko);
      p[3] = ToByte(a);
    }
  return img;
}

}  // namespace engine
