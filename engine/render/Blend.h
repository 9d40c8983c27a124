#pragma once
// The blends the software frame spends most of its time in: a picture drawn upright and unscaled, or
// an upright fill (a dimming overlay), straight alpha over the frame (0xAARRGGBB words). SDL's own blitter converts and blends pixel by
// pixel; this loop does the same sums on whole rows.
#include <cstdint>

namespace engine {

struct BlendTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// dst = src * a + dst * (1 - a) per channel, a = the source's alpha times tint.a; the source's colour
// is multiplied by the tint first. Alpha goes the same way (a + dst alpha * (1 - a)). Pitches in pixels.
void BlendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, BlendTint tint);
// The same with one colour for every source pixel (an untextured fill; tint.a is its alpha).
void FillOver(uint32_t* dst, int dstPitch, int w, int h, BlendTint color);

}  // namespace engine
