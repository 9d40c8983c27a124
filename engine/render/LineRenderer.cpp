/*
 * Draws the stored points as one mesh: they are brought to world space, measured there by
 * LineMesh::Fractions, projected to the screen and handed to LineMesh::Build. Nothing is cached,
 * so changes to the public fields show at the next Draw.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Negative counts empty the line, and the upper clamp of 1048576 bounds the allocation.
void LineRenderer::SetPositionCount(int n) { positions.resize(size_t(std::clamp(n, 0, 1 << 20))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    // The flag is shared by all LineRenderers, so one bad call silences later warnings from other
    // objects too.
    static bool logged = false;
    if (!logged) Log::Warning("[Render] LineRenderer on '" + name() + "': position " + std::to_string(index) +
                              " is out of range; ignored");
    logged = true;
    return;
  }
  positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions.size());
  if (useWorldSpace) {
    for (const Vec3& p : positions) out.push_back(p.xy());
  } else {
    Affine m = transform().WorldMatrix();
    for (const Vec3& p : positions) out.push_back(m.Point(p).xy());
  }
  return out;
}

void LineRenderer::Draw(const RenderContext& ctx) {
  if (positions.size() < 2) return;
  std::vector<Vec2> world = WorldPoints();
  // Fractions come from the full list before Build merges points, so at[i] belongs to world[i]. In
  // a loop the last point stops short of the end values, and the closing stretch runs back to the
  // start.
  std::vector<float> at = LineMesh::Fractions(world, loop);
  std::vector<LineMesh::Point> pts(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    float t = at[i];
    pts[i].pos = ctx.ToScreen(world[i]);
    // With widths 0.1 to 0.3, t = 0.5, multiplier 1 and 96 pixels per unit this is 0.2 * 96 = 19.2
    // pixels.
    pts[i].width = mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * ctx.ppu;
    pts[i].color = Color::Lerp(startColor, endColor, t);
  }
  std::vector<Vertex> v;
  std::vector<int> idx;
  LineMesh::Build(pts, loop, numCapVertices, v, idx);
  if (!idx.empty()) ctx.renderer->DrawTriangles(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace engine
