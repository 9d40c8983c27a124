/*
 * Runs the loading bar as a chain started in Awake, where each step is queued by the end of the
 * one before. The closures hold a handle to the component instead of a bare pointer, so a step
 * that outlives it finds the handle empty and the chain stops.
 */
#include "game/core/ChangeAnimationLogo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/LogoScene.h"

namespace game {

void ChangeAnimationLogo::SetFill(float v) {
  if (auto* img = loadingImg.Get()) img->fillAmount = v;
}

void ChangeAnimationLogo::Awake() {
  engine::Handle<ChangeAnimationLogo> self(this);
  auto getter = [self] { return self && self->loadingImg ? self->loadingImg->fillAmount : 0.0f; };
  auto setter = [self](float v) {
    if (self) self->SetFill(v);
  };
  SetFill(0);
  float first = engine::Random::Main().Range(1.0f, 1.5f);
  // At normal speed the whole chain takes 2.6 to 3.6 seconds: 1.0 to 1.5 for this fill, 0.8 of
  // pause, 0.3 for the last stretch and 0.5 to 1.0 of waiting.
  engine::Tweens::To(getter, setter, 0.8f, first).SetTarget(gameObject()).OnComplete([self, getter, setter] {
    engine::Tweens::DelayedCall(0.8f, [self, getter, setter] {
      if (!self) return;
      self->SetFill(0.9f);
      engine::Tweens::To(getter, setter, 1.0f, 0.3f).SetTarget(self->gameObject()).OnComplete([self] {
        if (!self) return;
        float wait = engine::Random::Main().Range(0.5f, 1.0f);
        engine::Tweens::DelayedCall(wait, [self] {
          ChangeAnimationLogo* c = self.Get();
          if (!c || c->exitStarted_) return;
          // Set before DoAnimate, so a call that comes back here cannot start the exit twice.
          c->exitStarted_ = true;
          if (LogoScene* logo = c->eventLogo.Get()) logo->DoAnimate();
        }, true).SetTarget(self->gameObject());
      });
    }, true).SetTarget(self->gameObject());
  });
}

}  // namespace game
