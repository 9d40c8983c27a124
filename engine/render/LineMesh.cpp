/*
 * Turns a polyline into an indexed triangle list. Build first drops unusable and near-duplicate
 * points, then places a left and right vertex at each remaining point, joins neighbours with quads
 * and finally adds round caps to open lines. Fractions is separate: it gives callers the position
 * along the line from which they can choose each point's width and colour.
 */
#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

// In a loop the last point stays below 1: the four corners of a square get 0, 0.25, 0.5 and 0.75.
std::vector<float> LineMesh::Fractions(const std::vector<Vec2>& pts, bool loop) {
  std::vector<float> out(pts.size(), 0.0f);
  if (pts.size() < 2) return out;
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    total += Vec2::Distance(pts[i - 1], pts[i]);
    out[i] = total;
  }
  // A loop's last stretch back to the start counts in the length, so the far end is not at the seam.
  if (loop && pts.size() > 2) total += Vec2::Distance(pts.back(), pts.front());
  // Written as a negated comparison so that a NaN total also takes the even spacing.
  if (!(total > 1e-6f) || !std::isfinite(total)) {
    for (size_t i = 0; i < pts.size(); ++i) out[i] = float(i) / float(pts.size() - 1);
    return out;
  }
  for (float& f : out) f /= total;
  return out;
}

void LineMesh::Build(const std::vector<Point>& in, bool loop, int capVertices, std::vector<Vertex>& v,
                     std::vector<int>& idx) {
  v.clear();
  idx.clear();
  // Later steps normalise the difference between neighbours, so coincident points must go first. A
  // merged point's width and colour are dropped with it.
  std::vector<Point> p;
  p.reserve(in.size());
  for (const Point& q : in) {
    if (!Finite(q.pos) || !std::isfinite(q.width)) continue;
    if (p.empty() || (q.pos - p.back().pos).SqrLength() > 1e-4f) p.push_back(q);
  }
  if (loop && p.size() > 2 && (p.front().pos - p.back().pos).SqrLength() <= 1e-4f) p.pop_back();
  if (p.size() < 2) return;
  if (p.size() < 3) loop = false;
  const int m = int(p.size());

  for (int i = 0; i < m; ++i) {
    bool hasPrev = loop || i > 0, hasNext = loop || i < m - 1;
    const Point& cur = p[size_t(i)];
    Vec2 dIn = hasPrev ? (cur.pos - p[size_t((i - 1 + m) % m)].pos).Normalized() : Vec2{};
    Vec2 dOut = hasNext ? (p[size_t((i + 1) % m)].pos - cur.pos).Normalized() : Vec2{};
    if (!hasPrev) dIn = dOut;
    if (!hasNext) dOut = dIn;
    // The mitre halves the turn, and dividing by the cosine of the half angle keeps the edges
    // parallel. For a 90 degree turn at width 10 the cosine is about 0.707 and each side reaches
    // 7.07 instead of 5. An end point has both directions equal, which gives a square end.
    Vec2 miter = (Perp(dIn) + Perp(dOut)).Normalized();
    float cosHalf = Vec2::Dot(miter, Perp(dOut));
    if (miter.SqrLength() < 1e-6f) {  // a full turn back: square it off
      miter = Perp(dOut);
      cosHalf = 1;
    }
    float len = std::max(cur.width, 0.0f) / 2 / std::max(cosHalf, 0.25f);
    v.push_back({cur.pos + miter * len, cur.color, {}});
    v.push_back({cur.pos - miter * len, cur.color, {}});
  }
  int segs = loop ? m : m - 1;
  for (int i = 0; i < segs; ++i) {
    // Point i owns vertices 2i and 2i + 1. The modulo lets a loop's last quad reuse the first two:
    // with three points it joins vertices 4 and 5 to 0 and 1.
    int a = 2 * i, b = 2 * ((i + 1) % m);
    idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
  }

  if (loop || capVertices <= 0) return;
  capVertices = std::min(capVertices, 64);
  // A half disc on each end, turning from the left edge round the outside to the right edge.
  auto cap = [&](const Point& end, Vec2 outward) {
    float r = std::max(end.width, 0.0f) / 2;
    if (r <= 0) return;
    Vec2 left = Perp(outward);
    int centre = int(v.size());
    v.push_back({end.pos, end.color, {}});
    // Writes capVertices + 2 rim points, both edges included, for capVertices + 1 triangles. With
    // capVertices 1 the angles are 0, 90 and 180 degrees, so one new point sits at the tip.
    for (int k = 0; k <= capVertices + 1; ++k) {
      float a = kPi * float(k) / float(capVertices + 1);
      Vec2 d = left * std::cos(a) + outward * std::sin(a);
      v.push_back({end.pos + d * r, end.color, {}});
    }
    for (int k = 0; k <= capVertices; ++k) idx.insert(idx.end(), {centre, centre + 1 + k, centre + 2 + k});
  };
  cap(p.front(), (p[0].pos - p[1].pos).Normalized());
  cap(p.back(), (p[size_t(m - 1)].pos - p[size_t(m - 2)].pos).Normalized());
}

}  // namespace engine
