/*
 * Holds the settings shared by the joints and registers each joint with the physics system while
 * it is enabled. Setters that affect how the Box2D joint is built only store the value and mark
 * the joint dirty. Those that invalidate an automatically placed anchor also set autoPending_.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

Joint2D::~Joint2D() {
  if (system_) SystemAccess::RemoveJoint(system_, this);
}

void Joint2D::OnEnable() {
  if (Engine* e = Engine::Current()) SystemAccess::AddJoint(PhysicsSystem::Install(*e), this);
}

void Joint2D::OnDisable() {
  if (system_) SystemAccess::RemoveJoint(system_, this);
}

void Joint2D::MarkDirty() { SystemAccess::MarkJointDirty(this); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_.Reset(body);
  autoPending_ = true;
  MarkDirty();
}

void Joint2D::SetAnchor(Vec2 a) {
  if (!Finite(a)) {
    Log::Warning("[Physics] " + TypeName() + " on '" + name() + "': non-finite anchor ignored");
    return;
  }
  anchor_ = a;
  autoPending_ = true;
  MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
  if (!Finite(a)) {
    Log::Warning("[Physics] " + TypeName() + " on '" + name() + "': non-finite connected anchor ignored");
    return;
  }
  connectedAnchor_ = a;
  autoConnectedAnchor_ = false;
  MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (on == autoConnectedAnchor_) return;
  autoConnectedAnchor_ = on;
  if (on) {
    autoPending_ = true;
    MarkDirty();
  }
}

void Joint2D::SetEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  MarkDirty();
}

void Joint2D::SetBreakForce(float force) {
  // A negative or NaN force means unbreakable and is stored as infinity; 0 is kept as a real
  // threshold.
  breakForce_ = std::isnan(force) || force < 0 ? std::numeric_limits<float>::infinity() : force;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? GetComponent<Rigidbody2D>() : nullptr; }

Vec2 Joint2D::reactionForce() const {
  // Box2D keeps the impulse of a step and multiplies it by the inverse step to give a force: an
  // impulse of 0.2 over 0.02 s reads as 10.
  return joint_ ? FromB2(joint_->GetReactionForce(1.0f / SystemAccess::JointDt(this))) : Vec2{};
}

float Joint2D::reactionTorque() const {
  return joint_ ? joint_->GetReactionTorque(1.0f / SystemAccess::JointDt(this)) : 0.0f;
}

}  // namespace engine
