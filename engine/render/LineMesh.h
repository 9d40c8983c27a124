#pragma once
// Triangles for a thick polyline whose width and colour change from point to point (line and trail
// renderers), in output pixels. Joins are mitred (clipped at 4x the half width on sharp turns); ends are
// square, or round with capVertices > 0.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class LineMesh {
 public:
  struct Point {
    Vec2 pos;
    float width = 1;  // pixels
    Color color;
  };

  // Replaces verts/idx. Points closer than a hundredth of a pixel to the previous one are merged; fewer
  // than two distinct points give nothing. loop joins the last point back to the first (three or more).
  static void Build(const std::vector<Point>& pts, bool loop, int capVertices, std::vector<Vertex>& verts,
                    std::vector<int>& idx);

  // Where along a polyline of these positions each point lies, 0 at the first and 1 at the last (by
  // length; evenly spaced when the line has no length).
  static std::vector<float> Fractions(const std::vector<Vec2>& pts, bool loop);
};

}  // namespace engine
