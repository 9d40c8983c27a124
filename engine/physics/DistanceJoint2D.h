#pragma once
// Keeps the two anchors `distance` apart: a rigid rod, or with maxDistanceOnly a rope that only stops
// them drifting further apart. With autoConfigureDistance (on by default) the distance is the anchors'
// separation when the joint is built (and rebuilt after the connected body or an anchor is assigned);
// assigning `distance` switches the automatic mode off. Unlike the hinge, the connected anchor is not
// worked out by default: it is the connected body's origin (or the world origin) unless set.
#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D();

  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

  // Current separation of the two anchors (world units); 0 while the joint is off.
  float currentDistance() const;

 protected:
  b2Joint* Create(const Frame& frame) override;
  void AutoConfigure(const Frame& frame) override;

 private:
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
