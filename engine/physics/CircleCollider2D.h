#pragma once
// A circle on the collider's offset. Under a non-uniform scale the radius follows the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
