/*
 * Holds a hung object on an anchor by a distance joint, draws the tie as a line and lets a swipe
 * sever it. Initialized picks pointDrag, the end that the joint, the line and the swipe test
 * share. Until the cut, Update hands the held pointer to SwipeTest, which passes the crossing
 * found by SwipeCrosses to Cut. Cut moves the joint and pointDrag to a new loose body, so
 * LateUpdate goes on drawing the stump without a special case.
 */
#include "game/level/Rope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/level/ObjectInGameRope.h"
#include "game/presentation/FeedbackFx.h"

namespace game {

namespace {
float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool Rope::SwipeCrosses(engine::Vec2 anchor, engine::Vec2 end, engine::Vec2 from, engine::Vec2 to,
                        engine::Vec2* point) {
  // Segment against segment, so vertical ropes and vertical swipes need no slope.
  const engine::Vec2 r = end - anchor;
  const engine::Vec2 s = to - from;
  const float rl = r.Length(), sl = s.Length();
  if (rl <= 1e-5f || sl <= 0) return false;
  const float denom = Cross(r, s);
  // The cross product is rl * sl * the sine of the angle, so this compares the sine with 1e-6
  // whatever the lengths, and keeps the divisions below off zero.
  if (std::fabs(denom) <= 1e-6f * rl * sl) return false;  // parallel
  const engine::Vec2 q = from - anchor;
  // Solves anchor + r * t = from + s * u. For a rope (0,0) to (0,-4) and a swipe (-1,-1) to
  // (1,-1), denom is 8, alongRope 2 / 8 = 0.25 and alongSwipe 4 / 8 = 0.5, so the crossing is
  // (0,-1).
  const float alongRope = Cross(q, s) / denom;   // 0 at the anchor, 1 at the hung end
  const float alongSwipe = Cross(q, r) / denom;  // 0 at `from`, 1 at `to`
  if (!(alongRope > 0 && alongRope < 1)) return false;
  if (!(alongSwipe >= 0 && alongSwipe < 1)) return false;
  if (point) *point = anchor + r * alongRope;
  return true;
}

void Rope::Initialized(ObjectInGameRope* root) {
  objectRope = root;
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
  if (!distanceJoint2D) distanceJoint2D = GetComponent<engine::DistanceJoint2D>();
  ObjectInGame* hung = root ? root->objectArchon.Get() : nullptr;
  if (!hung) {
    Logs::LogError("[Rope] " + name() + " has no hung object");
    DrawLine();
    return;
  }
  engine::GameObject* hook = hung->PointDrag.Get();
  pointDrag = hook ? hook : hung->gameObject();

  engine::Rigidbody2D* body = hung->rb2d.Get();
  if (!body) body = hung->GetComponent<engine::Rigidbody2D>();
  engine::DistanceJoint2D* joint = distanceJoint2D.Get();
  if (joint && body) {
    // The joint needs a body of its own on the anchor side.
    if (!GetComponent<engine::Rigidbody2D>())
      gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    joint->SetConnectedBody(body);
    engine::Vec3 hookWorld = pointDrag->transform().position();
    // The hook may sit away from the body's origin, so its world position is turned into the
    // body's local space for the joint.
    joint->SetConnectedAnchor(body->transform().InverseTransformPoint(hookWorld).xy());
  } else if (!joint) {
    Logs::LogError("[Rope] " + name() + " has no distance joint");
  } else {
    Logs::LogError("[Rope] the hung object " + hung->name() + " has no physics body");
  }
  DrawLine();
}

void Rope::Cut(engine::Vec2 point) {
  if (isCut) return;
  isCut = true;
  const engine::Vec2 anchor = transform().position().xy();

  // The loose end: a small free body under the level root, so it goes with the level.
  ObjectInGameRope* root = objectRope.Get();
  engine::Transform* levelRoot = root ? root->transform().root() : transform().root();
  engine::GameObject* loose = engine::GameObject::Create("RopeEnd", levelRoot->gameObject());
  loose->transform().SetPosition({point.x, point.y, 0});
  auto* body = loose->AddComponent<engine::Rigidbody2D>();
  body->SetFreezeRotation(true);
  body->SetMass(0.1f);
  body->SetDrag(0.5f);

  // Needs pointDrag to still be the hung object, so it comes before the handle moves to the loose
  // end.
  if (engine::GameObject* hung = pointDrag.Get())
    FeedbackFx::RopeCut(anchor, hung->transform().position().xy(), point, levelRoot->gameObject());
  if (engine::DistanceJoint2D* joint = distanceJoint2D.Get()) {
    joint->SetConnectedBody(body);
    joint->SetConnectedAnchor({0, 0});
    // The stump keeps the length from anchor to cut; the floor of 0.01 keeps a cut right at the
    // anchor from giving the joint no length.
    joint->SetDistance(std::max(engine::Vec2::Distance(point, anchor), 0.01f));
  }
  pointDrag = loose;
  DrawLine();
  ActiveObject();
}

void Rope::ActiveObject() {
  ObjectInGameRope* root = objectRope.Get();
  if (!root || !root->activeRequired) return;
  EventDispatcher::Instance().Dispatch(EventKey::ActiveObject(gameObject(), true));
}

void Rope::SwipeTest(engine::Vec2 mouse) {
  // lastMouse stays put on a tiny step, so slow movement adds up until it counts as a swipe.
  if ((mouse - lastMouse).SqrLength() < kMinSwipeSqr) return;
  if (engine::GameObject* end = pointDrag.Get()) {
    engine::Vec2 p;
    if (SwipeCrosses(transform().position().xy(), end->transform().position().xy(), lastMouse, mouse, &p)) Cut(p);
  }
  lastMouse = mouse;
}

void Rope::Update() {
  if (isCut) return;
  // Starts the swipe at the press point; otherwise the jump from where the last one ended could
  // cut the rope.
  if (engine::Input::GetMouseButtonDown(0)) lastMouse = engine::Input::PointerWorld().xy();
  if (engine::Input::GetMouseButton(0)) SwipeTest(engine::Input::PointerWorld().xy());
}

void Rope::LateUpdate() { DrawLine(); }

void Rope::DrawLine() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  engine::GameObject* end = pointDrag.Get();
  if (!end) {
    line->SetPositions({});
    return;
  }
  line->useWorldSpace = true;
  engine::Vec3 a = transform().position(), b = end->transform().position();
  line->SetPositions({a, {b.x, b.y, a.z}});
}

}  // namespace game
