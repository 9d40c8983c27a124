#pragma once
// An open line through `points` (collider-local, offset added): floors, slopes and walls. Points closer
// than a few thousandths of a unit to the previous one are dropped; fewer than two points make no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void BuildShapes(physics_detail::ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
