#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

// Stores the radius unchecked and requests a rebuild only if it differs; BuildShapes reads it
// later.
void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(physics_detail::ShapeBuilder& b) const { b.AddCircle(offset(), radius_); }

}  // namespace engine
