#pragma once
// A 2D physics body on its object. Colliders at or below the object (down to the next Rigidbody2D) are
// its shapes. The body lives while the component is enabled and its object active.
//
// Pose: the body's position is the object's world x/y (z is drawing depth and is kept), its angle the
// object's world rotation about z as drawn (WorldAngleZ). Moving or rotating the transform from code
// teleports the body at the next physics step or query; after each step dynamic and kinematic bodies write
// their pose back to the transform. Mirroring (y rotation 180, negative scale) mirrors the shapes.
//
// Units: world units, seconds, degrees (angles, angular velocity in degrees per second). Box2D caps a
// body's travel at 2 units per step (100 units per second at 50 steps a second).
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Joint;

namespace engine {

class Collider2D;
class PhysicsSystem;
namespace physics_detail {
struct SystemAccess;
struct JointLink {
  int kind = 0;              // 0: Joint2D component, 1: a body's axis lock
  Component* owner = nullptr;
};
}

class Rigidbody2D : public PhysicsComponent {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // A body that is not simulated has no contacts and is not hit by queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // With useAutoMass the mass is the colliders' density times area; otherwise `mass` is used and the
  // colliders only shape the inertia and centre of mass.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float inertia() const;
  Vec2 worldCenterOfMass() const;
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void SetSleepMode(RigidbodySleepMode2D mode);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;          // the body's world position
  void SetPosition(Vec2 p);       // teleport (also moves the transform)
  float rotation() const;         // degrees
  void SetRotation(float degrees);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves through the world during the next step (pushing what is in the way), then stops. A move longer
  // than Box2D's per-step cap is a teleport instead.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  Vec2 GetPoint(Vec2 worldPoint) const;          // world -> body-local (unscaled)
  Vec2 GetRelativePoint(Vec2 localPoint) const;  // body-local -> world
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  // The next time the body moves (stepped, or its transform moved by code), `c` gets its Update back
  // (Engine::ResumeUpdate): a component at rest with its body waits this way at no cost per frame.
  void ResumeUpdateOnMove(Component* c) { moveListener_.Reset(c); }
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

  // Internal (tests, benches and the physics module).
  b2Body* body() const { return body_; }
  // Sets every fixture's density on the body to 0, so that a Box2D call that sums the mass cannot abort;
  // ApplyMass gives them back.
  static void ClearDensities(b2Body* body);

 private:
  friend struct physics_detail::SystemAccess;
  friend class PhysicsSystem;
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D collisionMode_ = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  // Kept while there is no body, applied when it is made.
  Vec2 velocity_{0, 0};
  float angularVelocity_ = 0;

  // Owned by the physics system.
  PhysicsSystem* system_ = nullptr;
  int systemIndex_ = -1;
  b2Body* body_ = nullptr;
  b2Joint* axisLock_ = nullptr;  // holds FreezePositionX/Y
  physics_detail::JointLink axisLockLink_;
  std::vector<Collider2D*> attached_;
  Handle<Component> moveListener_;
  Vec2 syncedPos_{0, 0};    // pose last read from or written to the transform
  float syncedAngle_ = 0;   // radians, Box2D's (unwrapped) angle
  float angleSign_ = 1;     // +1, or -1 when the transform's z rotation turns the drawing the other way
  int depth_ = 0;
  bool hasMove_ = false, hasTurn_ = false;
  // Grows with every MovePosition/MoveRotation on this thread (a world steps on the thread that moves its
  // bodies): a step with no new ones skips the walk.
  static inline thread_local uint64_t moveRequests_ = 0;
  Vec2 moveTarget_{0, 0};
  float turnTarget_ = 0;
  Vec2 savedVelocity_{0, 0};
  float savedAngularVelocity_ = 0;
  bool restoreVelocity_ = false, restoreAngular_ = false;
  bool loggedPose_ = false;
};

}  // namespace engine
