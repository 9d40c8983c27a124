#pragma once
// A ribbon left behind by its moving object. Once a frame (after LateUpdate) it adds the object's world
// position when it has moved at least minVertexDistance from the last point; points older than `time`
// seconds of game time drop off the tail. Width and colour run from the start values at the object to
// the end values at the age `time` (an end colour with alpha 0 fades the tail out). Call Clear() after
// teleporting the object, or the ribbon stretches across the jump.
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class TrailRenderer : public Renderable {
 public:
  float time = 0.5f;  // seconds a point lives
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  bool emitting = true;  // false: no new points (the tail still ages out)
  int numCapVertices = 0;

  // Stored points, oldest first (the live head at the object is not one of them).
  int positionCount() const { return int(points_.size()); }
  Vec3 GetPosition(int index) const;
  void Clear();

  void AfterUpdate() override;
  void Draw(const RenderContext& ctx) override;
  void OnEnable() override;

 private:
  struct TrailPoint {
    Vec2 pos;
    double born;
  };
  std::vector<TrailPoint> points_;  // oldest first
  double clock_ = 0;
};

}  // namespace engine
