#include "engine/render/Blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Two channels at a time in 16-bit lanes (red and blue, alpha and green): a * s + (255 - a) * d stays
// under 65536 in each lane, and so does the rounding division by 255. The source's alpha lane is taken
// as 255, which makes the frame's alpha a + d * (1 - a). An alpha of 255 gives the source exactly, 0
// the frame.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t na = 255 - a;
  s |= 0xff000000u;
  uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * na + 0x00800080u;
  uint32_t ag = ((s >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * na + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// The source pixel as drawn: colour times the tint, alpha times the tint's alpha (into *a).
inline uint32_t Tinted(uint32_t p, BlendTint t, uint32_t* a) {
  *a = Div255((p >> 24) * t.a);
  return Div255(((p >> 16) & 0xff) * t.r) << 16 | Div255(((p >> 8) & 0xff) * t.g) << 8 | Div255((p & 0xff) * t.b);
}

#if defined(__SSE2__)
// The same sums as Over on four pixels, one channel per 16-bit lane.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// How much of the tint a draw needs: none, its alpha (a fade), or all of it.
enum class TintUse { None, Alpha, Full };

// Two pixels (8 lanes: b g r a b g r a) of source and frame; `tint` in the same lanes.
template <TintUse kTint>
inline __m128i OverHalf(__m128i s, __m128i d, __m128i tint) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  if constexpr (kTint != TintUse::None)
    a = Div255x8(_mm_mullo_epi16(a, _mm_shufflehi_epi16(_mm_shufflelo_epi16(tint, _MM_SHUFFLE(3, 3, 3, 3)),
                                                         _MM_SHUFFLE(3, 3, 3, 3))));
  // Colour times the tint (its alpha lane taken as 255).
  if constexpr (kTint == TintUse::Full) s = Div255x8(_mm_mullo_epi16(s, _mm_or_si128(tint, alphaLanes)));
  s = _mm_or_si128(s, alphaLanes);
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na));
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

template <TintUse kTint>
void BlendRows(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, BlendTint tint) {
  const bool plain = kTint == TintUse::None;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
#endif
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + long(y) * dstPitch;
    const uint32_t* s = src + long(y) * srcPitch;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      if (plain) {
        // Runs of opaque art are copied, runs of clear art left alone.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), _mm_set1_epi32(255)));
        if (opaque == 0xffff) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
          continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xffff) continue;
      }
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      const __m128i lo = OverHalf<kTint>(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tint16);
      const __m128i hi = OverHalf<kTint>(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tint16);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < w; ++x) {
      uint32_t a;
      const uint32_t p = Tinted(s[x], tint, &a);
      d[x] = Over(p, d[x], a);
    }
  }
}

}  // namespace

void BlendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, BlendTint tint) {
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
  if (white && tint.a == 255)
    BlendRows<TintUse::None>(dst, dstPitch, src, srcPitch, w, h, tint);
  else if (white)
    BlendRows<TintUse::Alpha>(dst, dstPitch, src, srcPitch, w, h, tint);
  else
    BlendRows<TintUse::Full>(dst, dstPitch, src, srcPitch, w, h, tint);
}

void FillOver(uint32_t* dst, int dstPitch, int w, int h, BlendTint color) {
  if (w <= 0 || h <= 0 || color.a == 0) return;
  const uint32_t p = uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
  // Over() with a fixed colour and alpha: the source's share of each channel is worked out once.
  const uint32_t a = color.a, na = 255 - a;
  const uint32_t srb = (p & 0x00ff00ffu) * a + 0x00800080u, sag = (((p >> 8) & 0x00ff00ffu) | 0x00ff0000u) * a + 0x00800080u;
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + long(y) * dstPitch;
    if (a == 255) {
      for (int x = 0; x < w; ++x) d[x] = 0xff000000u | p;
      continue;
    }
    int x = 0;
#if defined(__SSE2__)
    // Lanes as in OverHalf: the source's share (s * a + 128) is fixed.
    const __m128i zero = _mm_setzero_si128();
    const __m128i share = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(0xff000000u | p)), zero), _mm_set1_epi16(short(a))),
        _mm_set1_epi16(128));
    const __m128i inv = _mm_set1_epi16(short(na));
    auto half = [&](__m128i dl) {
      const __m128i v = _mm_add_epi16(share, _mm_mullo_epi16(dl, inv));
      return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= w; x += 4) {
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                       _mm_packus_epi16(half(_mm_unpacklo_epi8(dp, zero)), half(_mm_unpackhi_epi8(dp, zero))));
    }
#endif
    for (; x < w; ++x) {
      uint32_t rb = srb + (d[x] & 0x00ff00ffu) * na;
      uint32_t ag = sag + ((d[x] >> 8) & 0x00ff00ffu) * na;
      rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
      ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
      d[x] = rb | ag;
    }
  }
}

}  // namespace engine
