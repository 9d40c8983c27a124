/*
 * Stores an open line of points and hands a copy, shifted by the collider's offset, to the shape
 * builder on request.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(physics_detail::ShapeBuilder& b) const {
  std::vector<Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 p : points_) pts.push_back(p + offset());
  b.AddEdges(pts);
}

}  // namespace engine
