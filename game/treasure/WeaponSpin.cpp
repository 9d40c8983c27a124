/*
 * Turns a falling weapon's picture according to the body's velocity and settles it when the body
 * comes to rest. Update adds to angle_ while the fall is fast, then calls Land once, which tweens
 * the picture on to a whole turn. falling_ links the two: the first fast frame sets it and landing
 * clears it, so a weapon that never fell makes no clang.
 */
#include "game/treasure/WeaponSpin.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"
#include "game/presentation/FeedbackFx.h"

namespace game {

// For example -400 rests at -720 and 400 at 720; an exact multiple such as -360 stays where it is.
float WeaponSpin::RestAngle(float angle) {
  // Turning clockwise (negative degrees): the next whole turn below.
  return angle < 0 ? std::floor(angle / 360.0f) * 360.0f : std::ceil(angle / 360.0f) * 360.0f;
}

void WeaponSpin::OnEnable() {
  falling_ = false;
  angle_ = 0;
  if (engine::GameObject* p = picture.Get()) {
    engine::Tweens::Kill(p);
    p->transform().SetLocalEulerAngles({0, 0, 0});
    p->transform().SetLocalScale({1, 1, 1});
  }
}

void WeaponSpin::Update() {
  engine::Rigidbody2D* rb = body.Get();
  engine::GameObject* p = picture.Get();
  if (!rb || !p || !FeedbackFx::enabled) return;
  const engine::Vec2 v = rb->velocity();
  if (v.y < -kFallSpeed) {
    // A settle tween still running from the last landing would overwrite the angle set below.
    if (!falling_) engine::Tweens::Kill(p);
    falling_ = true;
    // Thrown the way it drifts; straight down turns it clockwise.
    const float dir = v.x > 0.05f ? -1.0f : (v.x < -0.05f ? 1.0f : -1.0f);
    // Falling at 5 units/s for 0.02 s covers 0.1 unit, which turns the picture by 30 degrees.
    angle_ += dir * -v.y * engine::Time::deltaTime() * kDegreesPerUnit;
    p->transform().SetLocalEulerAngles({0, 0, angle_});
    return;
  }
  // Between the two speeds the picture holds its angle and the fall still counts as going on.
  if (falling_ && v.Length() < kLandedSpeed) Land();
}

void WeaponSpin::Land() {
  falling_ = false;
  engine::GameObject* p = picture.Get();
  if (!p) return;
  // Tweened as a number: Euler angles read back normalised would send it the long way round.
  auto turn = std::make_shared<float>(angle_);
  const float rest = RestAngle(angle_);
  // The tween works on its own copy in turn, so the next fall can count from 0 again.
  angle_ = 0;
  engine::Handle<engine::GameObject> pic(p);
  engine::Tweens::To([turn] { return *turn; },
                     [turn, pic](float a) {
                       *turn = a;
                       if (engine::GameObject* g = pic.Get()) g->transform().SetLocalEulerAngles({0, 0, a});
                     },
                     rest, kSettleSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .SetTarget(p);
  p->transform().SetLocalScale({1 + kSquash, 1 - kSquash, 1});
  engine::Tweens::Scale(p->transform(), {1, 1, 1}, kSettleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(p);
  if (SoundManager* s = SoundManager::Instance()) s->PlayLayered(s->ClipOf(AudioClipDefine::MetalImpact));
}

}  // namespace game
