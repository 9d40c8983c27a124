#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed world point when no body was ever given.
//
// `anchor` is a point in the joint object's local space (scaled and mirrored with it); `connectedAnchor`
// is in the connected body object's local space, or in world space for a world joint. With
// autoConfigureConnectedAnchor the connected anchor is worked out so both anchors meet where the joint
// is first built, and again whenever `connectedBody` or `anchor` is assigned; assigning `connectedAnchor`
// switches the automatic mode off.
//
// Changing the connected body, an anchor or a length rebuilds the Box2D joint at the next physics step.
// When either body goes away (disabled, deactivated) the joint is removed and comes back with it; when
// the connected body is destroyed the joint stays off until another one is assigned.
#include <limits>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

class b2Joint;

namespace engine {

class Joint2D : public PhysicsComponent {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  // The joint breaks (its component is destroyed) when its reaction force exceeds this.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force);

  Rigidbody2D* attachedRigidbody() const;
  // True while a Box2D joint holds the bodies.
  bool IsActive() const { return joint_ != nullptr; }
  Vec2 reactionForce() const;
  float reactionTorque() const;

  void OnEnable() override;
  void OnDisable() override;

  // Internal.
  b2Joint* joint() const { return joint_; }

 protected:
  void MarkDirty();
  // Builds the Box2D joint between the two bodies (A: the connected body or the world, B: this one).
  struct Frame;
  virtual b2Joint* Create(const Frame& frame) = 0;
  // Called once per (re)build with autoconfiguration pending.
  virtual void AutoConfigure(const Frame& /*frame*/) {}

 private:
  friend struct physics_detail::SystemAccess;
  friend class PhysicsSystem;
  Handle<Rigidbody2D> connectedBody_;
  Vec2 anchor_{0, 0};
  Vec2 connectedAnchor_{0, 0};
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();

  PhysicsSystem* system_ = nullptr;
  int systemIndex_ = -1;
  b2Joint* joint_ = nullptr;
  physics_detail::JointLink link_;
  bool dirty_ = true;
  bool autoPending_ = true;
  bool broken_ = false;
};

}  // namespace engine
