/*
 * Runs one decaying shake at a time: Shake stores its strength and length, LateUpdate advances the
 * clock and writes the offset to the camera beside it, and OffsetAt computes that offset from its
 * arguments alone.
 */
#include "game/presentation/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {

void CameraShake::ShakeMain(float strength, float seconds) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  CameraShake* s = cam->GetComponent<CameraShake>();
  if (!s) s = cam->gameObject()->AddComponent<CameraShake>();
  s->Shake(strength, seconds);
}

void CameraShake::Shake(float strength, float seconds) {
  // The negated comparisons turn away NaN as well as zero and negative values.
  if (!(strength > 0) || !(seconds > 0)) return;
  // Keep a stronger shake that is still running; else start this one.
  if (IsShaking() && OffsetAt(strength_, seconds_, elapsed_).Length() >= strength) return;
  strength_ = strength;
  seconds_ = seconds;
  elapsed_ = 0;
}

engine::Vec2 CameraShake::OffsetAt(float strength, float seconds, float elapsed) {
  if (!(seconds > 0) || elapsed >= seconds || elapsed < 0) return {0, 0};
  // Strength fades linearly: 0.15 s into a 0.3 s shake of 0.08, left is 0.5, so x swings within
  // 0.04 and y within 0.028.
  const float left = 1 - elapsed / seconds;
  const float a = elapsed * kFrequency * 2 * 3.14159265f;
  // Two unrelated rates, so it does not swing on one line.
  return {std::sin(a) * strength * left, std::sin(a * 1.37f + 1.1f) * strength * 0.7f * left};
}

engine::Vec2 CameraShake::offset() const { return OffsetAt(strength_, seconds_, elapsed_); }

engine::Camera* CameraShake::Cam() { return GetComponent<engine::Camera>(); }

void CameraShake::LateUpdate() {
  engine::Camera* cam = Cam();
  if (!cam) return;
  if (!IsShaking()) {
    cam->renderOffset = {0, 0};
    return;
  }
  // Clamping to seconds_ makes IsShaking false at the end, and the offset is then exactly zero.
  elapsed_ = std::min(elapsed_ + engine::Time::unscaledDeltaTime(), seconds_);
  cam->renderOffset = offset();
}

void CameraShake::OnDisable() {
  // Ends the shake, so enabling the component again does not resume it.
  elapsed_ = seconds_;
  if (engine::Camera* cam = Cam()) cam->renderOffset = {0, 0};
}

}  // namespace game
