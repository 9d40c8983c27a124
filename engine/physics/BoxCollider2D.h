#pragma once
// A box centred on the collider's offset. edgeRadius rounds it outwards (contacts only: queries see the
// inner box).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

  void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
