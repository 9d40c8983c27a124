/*
 * Builds, combines and inverts transforms that act on column vectors: a point is multiplied by the
 * 3x3 part, then moved by t. TRS gets its rotation from EulerToMatrix, while products and inverses
 * reuse Point and Vector for their translation.
 */
#include "engine/core/Affine.h"

#include <cmath>

namespace engine {

namespace {
// Goes through r, so out may be the same array as a or b.
void Mul(const float a[3][3], const float b[3][3], float out[3][3]) {
  float r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = r[i][j];
}

// Exact values for the right angles that levels use, so a mirrored object has no drift.
void SinCos(float deg, float& s, float& c) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below, which hits an exact
  // case.
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d == 0) { s = 0; c = 1; return; }
  if (d == 90) { s = 1; c = 0; return; }
  if (d == 180) { s = 0; c = -1; return; }
  if (d == 270) { s = -1; c = 0; return; }
  float r = d * kDeg2Rad;
  s = std::sin(r);
  c = std::cos(r);
}
}  // namespace

void EulerToMatrix(Vec3 e, float out[3][3]) {
  float sx, cx, sy, cy, sz, cz;
  SinCos(e.x, sx, cx);
  SinCos(e.y, sy, cy);
  SinCos(e.z, sz, cz);
  const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  const float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  float tmp[3][3];
  // The product is ry * rx * rz; the rightmost factor acts on the vector first.
  Mul(rx, rz, tmp);
  Mul(ry, tmp, out);
}

Affine Affine::TRS(Vec3 pos, Vec3 eulerDeg, Vec3 scale) {
  Affine a;
  float r[3][3];
  EulerToMatrix(eulerDeg, r);
  const float s[3] = {scale.x, scale.y, scale.z};
  // Scales the columns, so scale acts before rotation: with x scale 2 and 90 degrees about z,
  // (1,0,0) becomes (0,2,0).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
  a.t = pos;
  return a;
}

// The result applies o first and then this, so a parent goes on the left of its child.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  Mul(m, o.m, r.m);
  r.t = Point(o.t);
  return r;
}

Vec3 Affine::Point(Vec3 p) const { return Vector(p) + t; }

Vec3 Affine::Vector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::Inverse() const {
  Affine r;
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // The determinant is a volume, so small scales shrink it quickly: a uniform 0.00005 gives about
  // 1.25e-13 and counts as singular.
  if (std::fabs(det) < 1e-12f) {
    r.t = -t;
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
  // Solving p = M*q + t for q gives a translation of -(inverse M)*t, so r.m must be complete
  // before this line.
  r.t = -r.Vector(t);
  return r;
}

}  // namespace engine
