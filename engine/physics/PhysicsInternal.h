#pragma once
// Private to engine/physics: the only header that includes Box2D. Shape building, the 2D frame maths and
// the entry points through which components reach the system's state.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// What a joint's Create() gets: both bodies and the anchors in world space.
struct Joint2D::Frame {
  b2World* world = nullptr;
  b2Body* bodyA = nullptr;  // the connected body, or the world's ground body
  b2Body* bodyB = nullptr;  // the joint's own body
  Vec2 anchorWorld;         // `anchor` in world space
  Vec2 connectedWorld;      // `connectedAnchor` in world space
  bool collideConnected = false;
};

namespace physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(float v) { return std::isfinite(v); }

// Far beyond any scene, float positions are too coarse for Box2D's geometry (it asserts on shapes whose
// corners collapse into one point, and on sweeps it cannot solve): bodies stay within this square and
// shapes within this size.
constexpr float kMaxWorldCoordinate = 1e5f;
constexpr float kMaxShapeExtent = 1e4f;
inline bool InWorld(Vec2 v) {
  return Finite(v) && std::fabs(v.x) <= kMaxWorldCoordinate && std::fabs(v.y) <= kMaxWorldCoordinate;
}

// A 2D affine map: p -> (a*x + b*y + tx, c*x + d*y + ty).
struct Frame2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Point(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 Vector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Vec2 col0() const { return {a, c}; }
  Vec2 col1() const { return {b, d}; }
  float det() const { return a * d - b * c; }
  static Frame2 FromWorld(const Affine& m) { return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y}; }
  // The same map seen from a body at `xf` (rotation and translation only).
  Frame2 RelativeTo(const b2Transform& xf) const;
  bool NearlyEquals(const Frame2& o, float eps) const;
};

// Drawn angle (radians) of a world matrix: the x axis image, flipped first when mirrored.
float DrawnAngle(const Affine& m);

// Collects the Box2D shapes of one collider, mapped from collider space into its body's frame.
class ShapeBuilder {
 public:
  struct Shape {
    Shape() { edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(1, 0)); }
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    const b2Shape* get() const;
  };

  explicit ShapeBuilder(const Frame2& toBody) : frame_(toBody) {}
  // Builds into `buffer` (emptied first; its storage is reused) and hands it back with TakeShapes.
  ShapeBuilder(const Frame2& toBody, std::vector<Shape>&& buffer) : frame_(toBody), shapes_(std::move(buffer)) {
    shapes_.clear();
  }
  std::vector<Shape> TakeShapes() { return std::move(shapes_); }

  void AddBox(Vec2 center, Vec2 size, float edgeRadius);
  void AddCircle(Vec2 center, float radius);
  void AddCapsule(Vec2 center, Vec2 size, CapsuleDirection2D direction);
  void AddEdges(const std::vector<Vec2>& points);

  const std::vector<Shape>& shapes() const { return shapes_; }
  // Whether Box2D can take the shape as built: finite, within the world, and (polygons) of an area its
  // mass computation accepts.
  static bool Usable(const Shape& s);
  // Set when a size or position had to be sanitised; `problem` says what.
  bool sanitised() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }

 private:
  float Extent(float localSize, float scale, const char* what);
  Vec2 MapPoint(Vec2 p);
  float FrameAngle() const;
  void Note(const std::string& what);

  Frame2 frame_;
  std::vector<Shape> shapes_;
  std::string problem_;
};

// The system's internals, reached by the components and by Physics2D.
struct SystemAccess {
  static b2World& World(PhysicsSystem* s);
  static PhysicsSystem* SystemOf(const Component* c);  // the system a component is registered with

  static void AddBody(PhysicsSystem* s, Rigidbody2D* rb);
  static void RemoveBody(PhysicsSystem* s, Rigidbody2D* rb);
  static void BodyTypeChanged(Rigidbody2D* rb);
  static void ApplyAxisLock(Rigidbody2D* rb);
  static void WakeTouching(b2Body* body);

  static void AddCollider(PhysicsSystem* s, Collider2D* c);
  static void RemoveCollider(PhysicsSystem* s, Collider2D* c);
  static void MarkPending(Collider2D* c);
  // Resolves pending attachments now (for getters that need the fixtures).
  static void ResolvePending(PhysicsSystem* s);
  static const std::vector<b2Fixture*>& Fixtures(const Collider2D* c) { return c->fixtures_; }
  static b2Body* BodyOf(const Collider2D* c) { return c->body_; }
  static Rigidbody2D* AttachedOf(const Collider2D* c) { return c->attachedRb_; }

  static void AddJoint(PhysicsSystem* s, Joint2D* j);
  static void RemoveJoint(PhysicsSystem* s, Joint2D* j);
  static void MarkJointDirty(Joint2D* j);
  static float JointDt(const Joint2D* j);  // the step length, for reaction forces

  // Query filter: whether a fixture is hit by a query with this mask.
  static Collider2D* QueryCollider(const b2Fixture* f, uint32_t mask);
  static void AutoSync();
};

}  // namespace physics_detail
}  // namespace engine
