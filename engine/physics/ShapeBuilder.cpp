// Maps collider shapes from collider space into the body's frame, keeping every Box2D shape valid: Box2D
// asserts (and aborts) on degenerate polygons, so sizes are clamped before they get there.
#include <algorithm>
#include <cstdio>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {
constexpr float kMin = Collider2D::kMinExtent;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace

// Applies the inverse of the body's rotation, which for a pure rotation is its transpose, so
// nothing is divided. With the body at (10, 0) turned 90 degrees (c = 0, s = 1) and this frame's
// origin at (10, 2), dx = 0 and dy = 2 give a body-local origin of (2, 0).
Frame2 Frame2::RelativeTo(const b2Transform& xf) const {
  float c_ = xf.q.c, s_ = xf.q.s;
  float dx = tx - xf.p.x, dy = ty - xf.p.y;
  return {c_ * a + s_ * c, c_ * b + s_ * d, -s_ * a + c_ * c, -s_ * b + c_ * d, c_ * dx + s_ * dy, -s_ * dx + c_ * dy};
}

// The tolerance grows with this frame's own entry: eps 0.001 allows 0.1 at tx = 99 but 0.001 near
// zero. A NaN or infinite entry compares as different.
bool Frame2::NearlyEquals(const Frame2& o, float eps) const {
  auto near = [eps](float x, float y) { return std::fabs(x - y) <= eps * (1.0f + std::fabs(x)); };
  return near(a, o.a) && near(b, o.b) && near(c, o.c) && near(d, o.d) && near(tx, o.tx) && near(ty, o.ty);
}

// A mirrored matrix (negative determinant) is read as an x flip followed by a rotation, so the x
// axis is turned back first. A plain x scale of -1 has the axis (-1, 0) and comes out as angle 0,
// not 180.
float DrawnAngle(const Affine& m) {
  float ax = m.m[0][0], ay = m.m[1][0];
  if (m.Determinant2D() < 0) {
    ax = -ax;
    ay = -ay;
  }
  if (ax == 0 && ay == 0) return 0;
  return std::atan2(ay, ax);
}

// The pointer leads into this Shape, so it holds while the Shape lives and stays where it is.
const b2Shape* ShapeBuilder::Shape::get() const {
  switch (type) {
    case b2Shape::e_polygon: return &polygon;
    case b2Shape::e_edge: return &edge;
    default: return &circle;
  }
}

// Keeps the first problem; later ones are dropped.
void ShapeBuilder::Note(const std::string& what) {
  if (problem_.empty()) problem_ = what;
}

// Takes the magnitude, so a size of -2 at scale 3 gives 6. The finite test comes first, so NaN and
// infinity fall to the minimum, not to the upper limit.
float ShapeBuilder::Extent(float localSize, float scale, const char* what) {
  float e = std::fabs(localSize) * scale;
  if (!std::isfinite(e) || e < kMin) {
    Note(std::string(what) + " " + Fmt(localSize) + " at scale " + Fmt(scale) + " is degenerate; clamped to " +
         Fmt(kMin));
    return kMin;
  }
  if (e > kMaxShapeExtent) {
    Note(std::string(what) + " " + Fmt(localSize) + " at scale " + Fmt(scale) + " is too large; clamped to " +
         Fmt(kMaxShapeExtent));
    return kMaxShapeExtent;
  }
  return e;
}

bool ShapeBuilder::Usable(const Shape& s) {
  auto inWorld = [](const b2Vec2& v) { return InWorld({v.x, v.y}); };
  switch (s.type) {
    case b2Shape::e_circle:
      return inWorld(s.circle.m_p) && std::isfinite(s.circle.m_radius) && s.circle.m_radius > 0 &&
             s.circle.m_radius <= kMaxShapeExtent;
    case b2Shape::e_edge:
      // Compares squared lengths: an edge no longer than one linear slop is rejected.
      return inWorld(s.edge.m_vertex1) && inWorld(s.edge.m_vertex2) &&
             b2DistanceSquared(s.edge.m_vertex1, s.edge.m_vertex2) > b2_linearSlop * b2_linearSlop;
    case b2Shape::e_polygon: {
      const b2PolygonShape& p = s.polygon;
      if (p.m_count < 3 || p.m_count > b2_maxPolygonVertices) return false;
      for (int i = 0; i < p.m_count; ++i)
        if (!inWorld(p.m_vertices[i]) || !std::isfinite(p.m_normals[i].x) || !std::isfinite(p.m_normals[i].y))
          return false;
      // The area as b2PolygonShape::ComputeMass sums it (from the first corner, in floats), with a margin.
      const b2Vec2 origin = p.m_vertices[0];
      // The sum is signed, so clockwise corners give a negative area and are refused. A unit
      // square counted counter-clockwise adds 0 + 0.5 + 0.5 + 0 = 1.
      float area = 0;
      for (int i = 0; i < p.m_count; ++i) {
        b2Vec2 e1 = p.m_vertices[i] - origin;
        b2Vec2 e2 = i + 1 < p.m_count ? p.m_vertices[i + 1] - origin : b2Vec2(0, 0);
        area += 0.5f * b2Cross(e1, e2);
      }
      return std::isfinite(area) && area > 4 * b2_epsilon;
    }
    default:
      return false;
  }
}

// One bad coordinate discards the whole offset, which puts the shape at the frame's origin.
Vec2 ShapeBuilder::MapPoint(Vec2 p) {
  if (!Finite(p)) {
    Note("offset (" + Fmt(p.x) + ", " + Fmt(p.y) + ") is not finite; 0 used");
    p = {0, 0};
  }
  return frame_.Point(p);
}

// Rotation of the frame's x axis (or of its y axis when x collapsed under a zero scale).
float ShapeBuilder::FrameAngle() const {
  Vec2 c0 = frame_.col0();
  // The limit is on the squared length, so a column shorter than 1e-10 counts as collapsed. The y
  // column stands a quarter turn ahead of x, hence the 90 degrees taken off below.
  if (c0.SqrLength() > 1e-20f) return std::atan2(c0.y, c0.x);
  Vec2 c1 = frame_.col1();
  if (c1.SqrLength() > 1e-20f) return std::atan2(c1.y, c1.x) - 0.5f * kPi;
  return 0;
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float edgeRadius) {
  Vec2 c0 = frame_.col0(), c1 = frame_.col1();
  float sx = c0.Length(), sy = c1.Length();
  float w = Extent(size.x, sx, "width"), h = Extent(size.y, sy, "height");
  Vec2 c = MapPoint(center);
  Shape s;
  s.type = b2Shape::e_polygon;
  // Dividing the dot product by both lengths gives the cosine between the axes, so this test does
  // not depend on scale. A 45 degree turn under a scale of (2, 1) has columns about (1.41, 0.71)
  // and (-1.41, 0.71), cosine -0.6, and counts as sheared.
  bool sheared = sx > 0 && sy > 0 && std::fabs(Vec2::Dot(c0, c1)) > 1e-4f * sx * sy;
  bool done = false;
  if (sheared) {
    // A non-uniform scale above a rotation makes a parallelogram; keep it when Box2D can take it.
    Vec2 ex = c0 * (std::fabs(size.x) * 0.5f), ey = c1 * (std::fabs(size.y) * 0.5f);
    // ex and ey are half sides, so the parallelogram's area is four times their cross product.
    // Slivers fail here and fall back to the clamped rectangle below.
    if (Finite(ex) && Finite(ey) && std::fabs(Cross(ex, ey)) * 4 > 1e-5f && ex.Length() > 0.01f && ey.Length() > 0.01f) {
      b2Vec2 pts[4] = {ToB2(c - ex - ey), ToB2(c + ex - ey), ToB2(c + ex + ey), ToB2(c - ex + ey)};
      // Set builds a convex hull from the points, so a mirrored frame, which reverses their order,
      // still gives a valid polygon.
      s.polygon.Set(pts, 4);
      done = true;
    }
  }
  if (!done) s.polygon.SetAsBox(w * 0.5f, h * 0.5f, ToB2(c), FrameAngle());
  // A zero, negative or non-finite edge radius leaves the one SetAsBox or Set gave.
  if (edgeRadius > 0 && std::isfinite(edgeRadius))
    s.polygon.m_radius = std::max(b2_polygonRadius, edgeRadius * std::max(sx, sy));
  shapes_.push_back(s);
}

// A Box2D circle cannot become an ellipse, so the larger axis scale wins: radius 1 under a scale
// of (2, 3) becomes 3. The limits apply to the diameter.
void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  float scale = std::max(frame_.col0().Length(), frame_.col1().Length());
  Shape s;
  s.type = b2Shape::e_circle;
  s.circle.m_p = ToB2(MapPoint(center));
  s.circle.m_radius = Extent(radius * 2, scale, "diameter") * 0.5f;
  shapes_.push_back(s);
}

// Builds a box between two end circles. A vertical capsule 1 wide and 3 high has r = 0.5 and half
// = 1, so a 1 by 2 box with circles 1 above and 1 below the centre.
void ShapeBuilder::AddCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction) {
  Vec2 c0 = frame_.col0(), c1 = frame_.col1();
  float sx = c0.Length(), sy = c1.Length();
  float w = Extent(size.x, sx, "width"), h = Extent(size.y, sy, "height");
  Vec2 c = MapPoint(center);
  float angle = FrameAngle();
  bool vertical = direction == CapsuleDirection2D::Vertical;
  // Axis of the long side in the body frame (its sign does not matter: the capsule is symmetric).
  float axisAngle = vertical ? angle + 0.5f * kPi : angle;
  Vec2 axis{std::cos(axisAngle), std::sin(axisAngle)};
  float length = vertical ? h : w, cross = vertical ? w : h;
  float r = cross * 0.5f;
  float half = std::max(0.0f, length * 0.5f - r);
  Shape circle;
  circle.type = b2Shape::e_circle;
  circle.circle.m_radius = r;
  // When the long side is not longer than the cross side, half is 0 and one circle as wide as the
  // cross side replaces the three shapes; a box this thin would be degenerate.
  if (half < kMin * 0.5f) {
    circle.circle.m_p = ToB2(c);
    shapes_.push_back(circle);
    return;
  }
  Shape box;
  box.type = b2Shape::e_polygon;
  // The box turns by the frame's angle, not axisAngle, so a vertical capsule swaps the half
  // extents instead.
  box.polygon.SetAsBox(vertical ? r : half, vertical ? half : r, ToB2(c), angle);
  shapes_.push_back(box);
  circle.circle.m_p = ToB2(c + axis * half);
  shapes_.push_back(circle);
  circle.circle.m_p = ToB2(c - axis * half);
  shapes_.push_back(circle);
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& points) {
  std::vector<Vec2> pts;
  for (Vec2 p : points) {
    if (!Finite(p)) {
      Note("an edge point is not finite; dropped");
      continue;
    }
    Vec2 q = frame_.Point(p);
    // Measured from the last point kept, not the last one given, so a run of tiny steps still
    // yields a point once it has moved far enough. The spacing is twice what Usable asks of an
    // edge.
    if (!pts.empty() && (q - pts.back()).Length() < 2 * b2_linearSlop) continue;
    pts.push_back(q);
  }
  if (pts.size() < 2) {
    Note("an edge needs two points at least " + Fmt(2 * b2_linearSlop) + " apart; it has no shape");
    return;
  }
  // n points give n - 1 separate segments, each colliding from both sides; a closed outline has to
  // repeat its first point.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Shape s;
    s.type = b2Shape::e_edge;
    s.edge.SetTwoSided(ToB2(pts[i]), ToB2(pts[i + 1]));
    shapes_.push_back(s);
  }
}

}  // namespace engine::physics_detail
