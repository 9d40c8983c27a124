#include "engine/render/Metaballs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kFar = 1e9f;

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// A channel in [0, 1] as a byte, rounded to nearest (the value is never negative, so +0.5 and truncation
// round as lround does, without its call).
inline uint8_t Byte(float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); }
inline float Fract(float v) { return v - std::floor(v); }
// floor / ceil as an int kept within [lo, hi], safe for huge values.
inline int FloorIn(float v, int lo, int hi) { return int(std::floor(std::clamp(v, float(lo), float(hi)))); }
inline int CeilIn(float v, int lo, int hi) { return int(std::ceil(std::clamp(v, float(lo), float(hi)))); }

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A small integer hash: where a cell's bubble or sparkle sits, stable from frame to frame.
inline uint32_t Hash(int x, int y, int salt) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
inline float Hash01(int x, int y, int salt) { return float(Hash(x, y, salt) & 0xffffu) / 65535.0f; }

// Chamfer (3-4) distance, in pixels, from each pixel where `seed` holds to the nearest where it does not.
// Each pass takes the row before it first (no dependency along the row, so it vectorises), then runs the
// one neighbour along the row.
void Chamfer(std::vector<float>& d, const std::vector<uint8_t>& inside, int w, int h, bool wantInside) {
  const float a = 1.0f, b = 1.41421356f;
  d.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < d.size(); ++i) d[i] = (inside[i] != 0) == wantInside ? kFar : 0.0f;
  for (int y = 0; y < h; ++y) {
    float* row = &d[size_t(y) * w];
    if (y > 0) {
      const float* up = &d[size_t(y - 1) * w];
      row[0] = std::min(row[0], up[0] + a);
      if (w > 1) row[0] = std::min(row[0], up[1] + b);
      for (int x = 1; x + 1 < w; ++x)
        row[x] = std::min(std::min(row[x], up[x] + a), std::min(up[x - 1] + b, up[x + 1] + b));
      if (w > 1) row[w - 1] = std::min(std::min(row[w - 1], up[w - 1] + a), up[w - 2] + b);
    }
    for (int x = 1; x < w; ++x) row[x] = std::min(row[x], row[x - 1] + a);
  }
  for (int y = h - 1; y >= 0; --y) {
    float* row = &d[size_t(y) * w];
    if (y + 1 < h) {
      const float* dn = &d[size_t(y + 1) * w];
      row[0] = std::min(row[0], dn[0] + a);
      if (w > 1) row[0] = std::min(row[0], dn[1] + b);
      for (int x = 1; x + 1 < w; ++x)
        row[x] = std::min(std::min(row[x], dn[x] + a), std::min(dn[x - 1] + b, dn[x + 1] + b));
      if (w > 1) row[w - 1] = std::min(std::min(row[w - 1], dn[w - 1] + a), dn[w - 2] + b);
    }
    for (int x = w - 2; x >= 0; --x) row[x] = std::min(row[x], row[x + 1] + a);
  }
}

}  // namespace

float MetaballRasterizer::Kernel(float q) {
  if (q >= 1) return 0;
  float s = 1 - q;
  return s * s;
}

float MetaballRasterizer::Threshold() { return Kernel(1.0f / (kReach * kReach)); }

void MetaballRasterizer::Draw(PixelImage& layer, const std::vector<MetaballCircle>& circles,
                              const std::vector<MetaballStyle>& styles, float time) {
  std::fill(layer.rgba.begin(), layer.rgba.end(), uint8_t(0));
  const int W = layer.w, H = layer.h;
  if (W <= 0 || H <= 0) return;
  // A kind's box never outgrows the layer: room for the layer's size up front, so a pool that spreads
  // inside it makes no buffer.
  const size_t area = size_t(W) * size_t(H);
  if (depth_.capacity() < area)
    for (auto* v : {&field_, &inDist_, &outDist_, &depth_}) v->reserve(area);
  if (inside_.capacity() < area) inside_.reserve(area);
  if (upRun_.capacity() < area) upRun_.reserve(area);
  if (colA_.capacity() < size_t(W)) colA_.reserve(size_t(W)), colB_.reserve(size_t(W));
  if (cells_.capacity() < size_t(W) + 4) cells_.reserve(size_t(W) + 4);
  depth_.assign(area, -kFar);
  const float T = Threshold();

  // Circles grouped by kind (in their own order within a kind), drawable ones only; a pass per kind
  // rather than a sort, which would want a buffer every frame.
  order_.clear();
  for (int kind = 0; kind < int(styles.size()); ++kind)
    for (int i = 0; i < int(circles.size()); ++i) {
      const MetaballCircle& c = circles[i];
      if (c.kind != kind) continue;
      if (!std::isfinite(c.center.x) || !std::isfinite(c.center.y) || !std::isfinite(c.radius) || !(c.radius > 0))
        continue;
      order_.push_back(i);
    }

  size_t at = 0;
  while (at < order_.size()) {
    const int kind = circles[order_[at]].kind;
    size_t end = at;
    while (end < order_.size() && circles[order_[end]].kind == kind) ++end;
    const MetaballStyle& st = styles[kind];
    const float margin = (st.glow.a > 0 ? st.glowPx : 0) + 2;

    // The kind's box, clipped to the layer.
    float bx0 = kFar, by0 = kFar, bx1 = -kFar, by1 = -kFar;
    for (size_t k = at; k < end; ++k) {
      const MetaballCircle& c = circles[order_[k]];
      const float R = c.radius * kReach;
      bx0 = std::min(bx0, c.center.x - R - margin);
      by0 = std::min(by0, c.center.y - R - margin);
      bx1 = std::max(bx1, c.center.x + R + margin);
      by1 = std::max(by1, c.center.y + R + margin);
    }
    const int x0 = FloorIn(bx0, 0, W), y0 = FloorIn(by0, 0, H);
    const int x1 = CeilIn(bx1, 0, W), y1 = CeilIn(by1, 0, H);
    if (x1 <= x0 || y1 <= y0) {
      at = end;
      continue;
    }
    const int bw = x1 - x0, bh = y1 - y0;
    const size_t n = size_t(bw) * size_t(bh);

    // The field, sampled at pixel centres.
    field_.assign(n, 0.0f);
    for (size_t k = at; k < end; ++k) {
      const MetaballCircle& c = circles[order_[k]];
      const float R = c.radius * kReach, inv = 1.0f / (R * R);
      const int px0 = FloorIn(c.center.x - R, x0, x1), px1 = CeilIn(c.center.x + R, x0, x1);
      const int py0 = FloorIn(c.center.y - R, y0, y1), py1 = CeilIn(c.center.y + R, y0, y1);
      for (int y = py0; y < py1; ++y) {
        const float dy = y + 0.5f - c.center.y, dy2 = dy * dy * inv;
        if (dy2 >= 1) continue;
        float* row = &field_[size_t(y - y0) * bw];
        // Only the chord of this row (one pixel of slack each side), and no branch: outside the reach the
        // term is 0, which adds nothing.
        const float half = R * std::sqrt(1 - dy2) + 1;
        const int cx0 = std::max(px0, FloorIn(c.center.x - half, x0, x1));
        const int cx1 = std::min(px1, CeilIn(c.center.x + half, x0, x1));
        for (int x = cx0; x < cx1; ++x) {
          const float dx = x + 0.5f - c.center.x;
          const float q = dx * dx * inv + dy2;
          const float s = std::max(1 - q, 0.0f);
          row[x - x0] += s * s;
        }
      }
    }

    inside_.resize(n);
    for (size_t i = 0; i < n; ++i) inside_[i] = field_[i] >= T ? 1 : 0;
    Chamfer(inDist_, inside_, bw, bh, true);
    const bool glow = st.glow.a > 0;
    if (glow) Chamfer(outDist_, inside_, bw, bh, false);
    // Inside run length counted from the nearest outside pixel straight above: the top band.
    upRun_.resize(n);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        const size_t i = size_t(y) * bw + x;
        upRun_[i] = inside_[i] ? (y > 0 ? upRun_[i - bw] : 0) + 1 : 0;
      }

    // The patterns' terms that hold along a column, a band or a cell are worked out once for it, not per
    // pixel.
    const float breathe = 0.85f + 0.15f * std::sin(time * 4.0f);
    const int cs = st.pattern == MetaballPattern::Bubbles ? 14 : 12;
    const int cx0 = int(std::floor(float(x0) / cs));
    int cachedBand = std::numeric_limits<int>::min();
    if (st.pattern == MetaballPattern::Ripples) {
      colA_.resize(size_t(bw));
      colB_.resize(size_t(bw));
      for (int x = 0; x < bw; ++x) colA_[size_t(x)] = std::sin(float(x0 + x) * 0.09f + time * 1.6f);
    }
    for (int y = 0; y < bh; ++y) {
      const float ly = float(y0 + y);
      if (st.pattern == MetaballPattern::Ripples) {
        const int band = int(std::floor(ly / 11.0f));
        if (band != cachedBand) {
          cachedBand = band;
          for (int x = 0; x < bw; ++x)
            colB_[size_t(x)] = std::cos(float(x0 + x) * 0.07f - time * 0.9f + std::floor(ly / 11.0f) * 1.7f);
        }
      } else if (st.pattern == MetaballPattern::Bubbles || st.pattern == MetaballPattern::Sparkles) {
        const int cy = int(std::floor(ly / cs));
        if (cy != cachedBand) {
          cachedBand = cy;
          const int cells = (x0 + bw) / cs - cx0 + 2;
          cells_.resize(size_t(cells) * 2);
          for (int k = 0; k < cells; ++k) {
            const int cx = cx0 + k;
            if (st.pattern == MetaballPattern::Bubbles) {
              for (int oy = 0; oy <= 1; ++oy) {
                const int ccy = cy + oy;
                const float phase = Hash01(cx, ccy, 1);
                const float life = Fract(time * 0.5f + phase);
                Cell& cell = cells_[size_t(k) * 2 + size_t(oy)];
                cell.x = cx * cs + 3 + Hash01(cx, ccy, 2) * (cs - 6);
                cell.y = ccy * cs + cs - life * cs * 1.5f;
                cell.r = 1.2f + 2.0f * std::sin(3.14159265f * life);
                cell.on = Hash01(cx, ccy, 3) < 0.6f;
              }
            } else {
              Cell& cell = cells_[size_t(k) * 2];
              cell.x = float(cx * cs + 2 + int(Hash01(cx, cy, 4) * (cs - 4)));
              cell.y = float(cy * cs + 2 + int(Hash01(cx, cy, 5) * (cs - 4)));
              const float tw = std::sin(time * 3.0f + Hash01(cx, cy, 6) * 6.2831853f);
              cell.r = tw > 0 ? tw * tw * tw : 0;
            }
          }
        }
      }
      for (int x = 0; x < bw; ++x) {
        const size_t i = size_t(y) * bw + x;
        const float f = field_[i];
        if (f == 0 && !glow) continue;  // far from every circle: nothing to draw
        // Sub-pixel depth near the surface from the field's slope; the chamfer distance further in.
        float gx = (field_[i + (x + 1 < bw ? 1 : 0)] - field_[i - (x > 0 ? 1 : 0)]) * 0.5f;
        float gy = (field_[i + (y + 1 < bh ? bw : 0)] - field_[i - (y > 0 ? bw : 0)]) * 0.5f;
        const float g = std::sqrt(gx * gx + gy * gy);
        float depth;
        const float est = g > 1e-6f ? (f - T) / g : (f >= T ? kFar : -kFar);
        if (inside_[i])
          depth = inDist_[i] <= 2.0f ? std::min(std::max(est, 0.0f), inDist_[i]) : inDist_[i] - 0.5f;
        else
          depth = std::max(est, -1.0f);
        const float lx = float(x0 + x);
        Color c;
        float alpha;
        if (depth > -0.5f) {
          alpha = Clamp01(depth + 0.5f);
          const bool rim = depth < st.outlinePx;
          const bool top = !rim && upRun_[i] <= int(st.outlinePx + st.topBandPx + 0.5f);
          if (rim) {
            c = st.outline;
            if (st.pattern == MetaballPattern::DottedEdge) {
              // A soft dotted edge that crawls along the rim.
              const int cell = (int(std::floor((lx + time * 10) / 3)) + int(std::floor(ly / 3))) & 1;
              if (cell) c = st.fill;
            }
          } else {
            c = top ? st.top : st.fill;
            const float inner = depth - st.outlinePx;
            switch (st.pattern) {
              case MetaballPattern::Ripples: {
                // Short white wavelets drifting across the body.
                const float wave = Fract((ly + 2.5f * colA_[size_t(x)]) / 11.0f);
                const float gate = colB_[size_t(x)];
                if (inner > 2 && wave < 0.12f && gate > 0.35f) c = Mix(c, st.accent, 0.5f);
                break;
              }
              case MetaballPattern::Bubbles: {
                // Each 14 px cell holds a bubble that rises through it, swelling then popping.
                const int k = int(std::floor(lx / cs)) - cx0;
                for (int oy = 0; oy <= 1; ++oy) {
                  const Cell& b = cells_[size_t(k) * 2 + size_t(oy)];
                  const float dx = lx + 0.5f - b.x, dy = ly + 0.5f - b.y;
                  if (inner > 1 && dx * dx + dy * dy <= b.r * b.r && b.on) c = st.accent;
                }
                break;
              }
              case MetaballPattern::Sparkles: {
                // Twinkling four-pointed glints on a 12 px grid.
                const Cell& g = cells_[size_t(int(std::floor(lx / cs)) - cx0) * 2];
                const int dx = std::abs(int(lx) - int(g.x)), dy = std::abs(int(ly) - int(g.y));
                if (inner > 1 && ((dx <= 2 && dy == 0) || (dy <= 2 && dx == 0))) c = Mix(c, st.accent, g.r);
                break;
              }
              default:
                break;
            }
          }
        } else if (glow && outDist_[i] < st.glowPx) {
          // The glow around the surface, breathing a little.
          depth = -outDist_[i];
          c = st.glow;
          alpha = (1 - outDist_[i] / st.glowPx) * breathe;
          alpha *= alpha;
        } else {
          continue;
        }
        const size_t li = size_t(y0 + y) * W + size_t(x0 + x);
        if (depth <= depth_[li]) continue;  // another kind is deeper here: kinds never blend
        depth_[li] = depth;
        uint8_t* p = &layer.rgba[li * 4];
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        p[3] = Byte(c.a * alpha);
      }
    }
    at = end;
  }
}

void ComposeOver(PixelImage& dst, const PixelImage& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= dst.w) continue;
      const uint8_t* s = src.At(x, y);
      if (s[3] == 0) continue;
      uint8_t* d = dst.At(tx, ty);
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      const float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) {
        const float v = (s[k] * sa + d[k] * da * (1 - sa)) / (oa > 0 ? oa : 1);
        d[k] = uint8_t(std::lround(std::min(255.0f, v)));
      }
      d[3] = uint8_t(std::lround(oa * 255));
    }
  }
}

}  // namespace engine
