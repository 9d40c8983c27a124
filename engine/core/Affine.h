#pragma once
// 3D affine transform (3x3 linear part + translation), enough for parented transforms whose x/y rotations
// are flips. Drawing and physics use the x/y part; z is depth only.
#include "engine/core/Math.h"

namespace engine {

struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  static Affine TRS(Vec3 pos, Vec3 eulerDeg, Vec3 scale);
  Affine operator*(const Affine& o) const;
  Vec3 Point(Vec3 p) const;   // transforms a point
  Vec3 Vector(Vec3 v) const;  // transforms a direction (no translation)
  Affine Inverse() const;     // identity-safe: a singular matrix inverts its translation only
  float Determinant2D() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
};

// Rotation matrix for Euler angles in degrees applied z, then x, then y (the familiar engines' order).
void EulerToMatrix(Vec3 eulerDeg, float out[3][3]);

}  // namespace engine
