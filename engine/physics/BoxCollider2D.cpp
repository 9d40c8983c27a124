/*
 * Stores a box's size and edge radius, requests a rebuild only when one changes, and passes both
 * to the shape builder.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  // A negative, infinite or NaN radius becomes 0.
  if (!std::isfinite(radius) || radius < 0) radius = 0;
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(physics_detail::ShapeBuilder& b) const { b.AddBox(offset(), size_, edgeRadius_); }

}  // namespace engine
