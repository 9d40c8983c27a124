#pragma once
// A thick line through a list of points (in world space, or in the object's local space so that it moves,
// turns and scales with the object). Width and colour run from the start values at the first point to
// the end values at the last, by length along the line. Widths are world units and do not follow the
// object's scale.
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class LineRenderer : public Renderable {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int numCapVertices = 0;  // > 0: round ends with that many extra points each

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int n);  // new points are at the origin
  void SetPosition(int index, Vec3 p);  // out of range: ignored (logged once)
  Vec3 GetPosition(int index) const;    // out of range: the origin
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  // The points in world space.
  std::vector<Vec2> WorldPoints() const;

  void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
