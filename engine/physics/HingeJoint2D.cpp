/*
 * Turns hinge settings, kept in degrees, into a Box2D revolute joint, which works in radians. An
 * accepted limit or motor change is stored and, if a joint exists, applied to it at once, so it
 * needs no rebuild. Create reads the same stored values, so settings made while there is no joint
 * take effect when one is built.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint()) Revolute(joint())->EnableLimit(on);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) {
    Log::Warning("[Physics] HingeJoint2D on '" + name() + "': non-finite limits ignored");
    return;
  }
  if (limits.min > limits.max) {
    Log::Warning("[Physics] HingeJoint2D on '" + name() + "': lower limit above upper; swapped");
    std::swap(limits.min, limits.max);
  }
  limits_ = limits;
  if (joint()) Revolute(joint())->SetLimits(limits.min * kDeg2Rad, limits.max * kDeg2Rad);
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint()) Revolute(joint())->EnableMotor(on);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque)) return;
  // A negative torque cap becomes 0, which leaves the motor without any force.
  motor.maxMotorTorque = std::max(0.0f, motor.maxMotorTorque);
  motor_ = motor;
  if (joint()) {
    Revolute(joint())->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
    Revolute(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
  }
}

float HingeJoint2D::jointAngle() const { return joint() ? Revolute(joint())->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint() ? Revolute(joint())->GetJointSpeed() * kRad2Deg : 0.0f; }

b2Joint* HingeJoint2D::Create(const Frame& f) {
  b2RevoluteJointDef d;
  d.bodyA = f.bodyA;
  d.bodyB = f.bodyB;
  d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.connectedWorld));
  d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorWorld));
  // The rotation between the bodies at build time becomes angle zero. With A at 30 degrees and B
  // at 90 the reference is 60, so jointAngle() starts at 0 and the limits count from there.
  d.referenceAngle = f.bodyB->GetAngle() - f.bodyA->GetAngle();
  d.collideConnected = f.collideConnected;
  d.enableLimit = useLimits_;
  d.lowerAngle = limits_.min * kDeg2Rad;
  d.upperAngle = limits_.max * kDeg2Rad;
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = motor_.maxMotorTorque;
  return f.world->CreateJoint(&d);
}

}  // namespace engine
