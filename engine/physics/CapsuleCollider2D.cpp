/*
 * Holds a capsule's size and direction; a changed value marks the shape for rebuilding, when
 * BuildShapes passes both on with the offset.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/physics/PhysicsInternal.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(physics_detail::ShapeBuilder& b) const {
  b.AddCapsule(offset(), size_, direction_);
}

}  // namespace engine
