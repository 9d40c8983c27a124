#pragma once
// A small shake of what a camera shows, decaying to rest. It moves only the drawn picture
// (Camera::renderOffset), never the camera's transform, so touches still land where the player aims and
// nothing of the level sees it. Deterministic (no random), in real time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

class CameraShake : public engine::Component {
 public:
  static constexpr float kFrequency = 22;  // Hz of the wobble

  // Shakes the main camera (adding the component to it when missing); a stronger or longer shake
  // already running is kept.
  static void ShakeMain(float strength, float seconds);
  void Shake(float strength, float seconds);

  // The offset `elapsed` seconds into a shake of that strength and length (0 once it is over).
  static engine::Vec2 OffsetAt(float strength, float seconds, float elapsed);
  bool IsShaking() const { return elapsed_ < seconds_; }
  engine::Vec2 offset() const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  engine::Camera* Cam();
  float strength_ = 0, seconds_ = 0, elapsed_ = 0;
};

}  // namespace game
