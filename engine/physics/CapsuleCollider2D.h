#pragma once
// A capsule filling `size`: along `direction` a box with a half circle at each end (built as one box and
// two circles). The cross size is the diameter; a capsule shorter than it is wide is a circle.
#include "engine/physics/Collider2D.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

  void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
