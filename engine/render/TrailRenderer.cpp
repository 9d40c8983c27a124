/*
 * Samples the object's position into a list of timed points and draws them as one ribbon.
 * AfterUpdate advances a private clock, removes expired points from the front and may append a new
 * one, so the list stays sorted by birth time. Draw walks it backwards from the live head to the
 * oldest point and has LineMesh turn the result into triangles.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

Vec3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? Vec3{points_[size_t(index)].pos, 0} : Vec3{};
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
  // A trail switched back on starts where its object is now.
  points_.clear();
  Renderable::OnEnable();
}

void TrailRenderer::AfterUpdate() {
  clock_ += Time::deltaTime();
  // The oldest points come first, so the first one still alive ends the expired run. With time 0.5
  // and the clock at 2, a point born at 1.5 is removed and one born at 1.75 stays.
  auto dead = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return clock_ - p.born < time; });
  points_.erase(points_.begin(), dead);
  // Expiry has already run, so a trail that stops emitting still shrinks. The negated test also
  // catches a NaN time.
  if (!emitting || !(time > 0)) return;
  Vec2 here = transform().position().xy();
  if (!std::isfinite(here.x) || !std::isfinite(here.y)) return;
  if (points_.empty() || Vec2::Distance(here, points_.back().pos) >= std::max(minVertexDistance, 0.0f))
    points_.push_back({here, clock_});
}

void TrailRenderer::Draw(const RenderContext& ctx) {
  if (points_.empty() || !(time > 0)) return;
  std::vector<LineMesh::Point> pts;
  pts.reserve(points_.size() + 1);
  // Age as a share of time picks the look: at age 0.25 of 0.5, t is 0.5, and widths 0.2 and 0 give
  // 0.1 world units, scaled to pixels by ppu.
  auto add = [&](Vec2 world, double age) {
    float t = std::clamp(float(age / time), 0.0f, 1.0f);
    pts.push_back({ctx.ToScreen(world), mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * ctx.ppu,
                   Color::Lerp(startColor, endColor, t)});
  };
  // The head follows the object between samples.
  if (emitting) add(transform().position().xy(), 0);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->pos, clock_ - it->born);
  std::vector<Vertex> v;
  std::vector<int> idx;
  LineMesh::Build(pts, false, numCapVertices, v, idx);
  if (!idx.empty()) ctx.renderer->DrawTriangles(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace engine
