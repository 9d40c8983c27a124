#pragma once
// A character drifting across the menu background: each run crosses at a random height and speed,
// slower ones smaller and behind the others, while it keeps turning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FloatCharacter : public engine::Component {
 public:
  engine::Vec3 startPosition;  // the authored position (a UI element's anchored position)
  int camHeight = 0;           // a quarter of the screen height, in the units the character moves in

  // A run's depth factor: slower runs look farther away.
  static float DepthFactor(int durationSeconds) { return (30.0f - float(durationSeconds)) / 30.0f; }

  void Awake() override;

 private:
  void Run();
  void Spin();
  engine::Vec3 Position() const;
  void SetPosition(engine::Vec3 p);
};

}  // namespace game
