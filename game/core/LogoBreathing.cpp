/*
 * Scales the object around its starting size by a sine of unscaled time, so a paused game keeps it
 * moving.
 */
#include "game/core/LogoBreathing.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void LogoBreathing::Start() { base_ = transform().localScale(); }

void LogoBreathing::Update() {
  t_ += engine::Time::unscaledDeltaTime();
  // The 0.1 floor prevents division by zero; amount 0.02 gives 0.98 to 1.02.
  float k = 1 + amount * float(std::sin(2 * engine::kPi * t_ / std::max(0.1f, period)));
  transform().SetLocalScale(base_ * k);
}

}  // namespace game
