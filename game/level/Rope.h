#pragma once
// One rope of a rope-hung object: a distance joint from this object's anchor body to the hung object's
// hook point, drawn as a two-point line. A swipe across it cuts it: the joint is moved onto a small free
// body at the cut, so the loose end dangles from the anchor and the hung object is held only by the ropes
// still whole.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class DistanceJoint2D;
class LineRenderer;
}  // namespace engine

namespace game {

class ObjectInGameRope;

class Rope : public engine::Component {
 public:
  bool isCut = false;
  engine::Vec2 lastMouse{0, 0};                      // pointer position of the previous frame (world)
  engine::Handle<engine::GameObject> pointDrag;       // the end the line runs to
  engine::Handle<engine::LineRenderer> lineRenderer;
  engine::Handle<engine::DistanceJoint2D> distanceJoint2D;
  engine::Handle<ObjectInGameRope> objectRope;

  // Hooks the rope onto its root's hung object.
  void Initialized(ObjectInGameRope* root);
  // Cuts at a world point (once).
  void Cut(engine::Vec2 point);
  // Reports the cut when the root counts towards the level's required total.
  virtual void ActiveObject();

  // One frame of a held pointer now at `mouse` (world): cuts when this frame's swipe crosses the rope.
  void SwipeTest(engine::Vec2 mouse);
  // Whether the swipe segment from -> to crosses the rope between its anchor and its hung end (the
  // anchor itself and the hung end excluded; a swipe that only reaches the rope at `to` crosses it on
  // the next frame). Parallel swipes and a rope of no length never cross. `point` gets the crossing.
  static bool SwipeCrosses(engine::Vec2 anchor, engine::Vec2 end, engine::Vec2 from, engine::Vec2 to,
                           engine::Vec2* point);
  // A pointer step shorter than this (squared, world units) is no swipe at all.
  static constexpr float kMinSwipeSqr = 9.9999994e-11f;

  void Update() override;
  void LateUpdate() override;

 private:
  void DrawLine();
};

}  // namespace game
