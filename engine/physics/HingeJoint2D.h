#pragma once
// A pin between two bodies: they keep the anchor point in common and turn freely about it, within
// [lowerAngle, upperAngle] when useLimits. The joint angle is this body's rotation relative to the
// connected body (counter-clockwise positive), zero where the joint was built.
#include "engine/physics/Joint2D.h"

namespace engine {

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 359;
};

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);  // min > max is swapped (and logged)
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* Create(const Frame& frame) override;

 private:
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
