/*
 * Builds a Box2D distance joint used as a rod or a rope. Setters that change the length or the
 * rope mode mark the joint dirty instead of altering it, and Create reads the stored values
 * afresh.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

DistanceJoint2D::DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }

void DistanceJoint2D::SetDistance(float d) {
  if (!std::isfinite(d)) {
    Log::Warning("[Physics] DistanceJoint2D on '" + name() + "': non-finite distance ignored");
    return;
  }
  if (d < 0) {
    Log::Warning("[Physics] DistanceJoint2D on '" + name() + "': negative distance " + std::to_string(d) + "; 0 used");
    d = 0;
  }
  distance_ = d;
  autoDistance_ = false;
  MarkDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  if (on == autoDistance_) return;
  autoDistance_ = on;
  if (on) MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  if (on == maxDistanceOnly_) return;
  maxDistanceOnly_ = on;
  MarkDirty();
}

float DistanceJoint2D::currentDistance() const {
  return joint() ? static_cast<b2DistanceJoint*>(joint())->GetCurrentLength() : 0.0f;
}

void DistanceJoint2D::AutoConfigure(const Frame& f) {
  if (autoDistance_) distance_ = (f.anchorWorld - f.connectedWorld).Length();
}

b2Joint* DistanceJoint2D::Create(const Frame& f) {
  b2DistanceJointDef d;
  d.bodyA = f.bodyA;
  d.bodyB = f.bodyB;
  d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.connectedWorld));
  d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorWorld));
  d.collideConnected = f.collideConnected;
  // Box2D needs a length above zero, so a distance of 0 is built as b2_linearSlop while distance()
  // still reports 0.
  float length = std::max(distance_, b2_linearSlop);
  d.length = length;
  d.maxLength = length;
  // A lower bound of 0 lets the anchors come together freely, as on a rope; equal bounds hold them
  // at one length, as a rod.
  d.minLength = maxDistanceOnly_ ? 0.0f : length;
  d.stiffness = 0;
  d.damping = 0;
  return f.world->CreateJoint(&d);
}

}  // namespace engine
