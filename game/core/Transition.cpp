/*
 * Runs a fade in two phases around two callbacks. StartTransition activates the object and
 * requests the Enter phase; when its tween completes, the enter callback runs and the Exit phase
 * is requested, whose completion runs the exit callback and deactivates the object.
 * transitionRunning stays set from the first request until then, so the delays and both callbacks
 * count as part of the run.
 */
#include "game/core/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/Logs.h"

namespace game {

void Transition::OnAwake() {
  if (!background) {
    if (auto* img = gameObject()->GetComponent<engine::Image>()) {
      img->color = maskColor;
      background = img;
    } else {
      Logs::LogError("Transition is Initialized but background image is NULL!");
    }
  }
  if (auto* img = background.Get()) {
    engine::Color c = maskColor;
    c.a = 0;
    img->color = c;
  }
  gameObject()->SetActive(false);
}

void Transition::StartTransition(std::function<void()> enter, std::function<void()> exit, float enterDelay,
                                 float exitDelay) {
  if (transitionRunning || !background) return;
  gameObject()->SetActive(true);
  background->gameObject()->SetActive(true);
  RequestPhase(TransitionType::Enter, enterDelay, std::move(enter), exitDelay, std::move(exit));
}

void Transition::RequestPhase(TransitionType type, float delay, std::function<void()> callback, float nextDelay,
                              std::function<void()> nextCallback) {
  // Set before the wait, not when the fade begins, so a second start during the delay is refused
  // too.
  transitionRunning = true;
  if (delay > 0) {
    engine::Handle<Transition> self(this);
    engine::Tweens::DelayedCall(delay, [self, type, callback, nextDelay, nextCallback]() mutable {
      if (Transition* t = self.Get()) t->RunPhase(type, std::move(callback), nextDelay, std::move(nextCallback));
    }, true).SetTarget(gameObject());
    return;
  }
  RunPhase(type, std::move(callback), nextDelay, std::move(nextCallback));
}

void Transition::RunPhase(TransitionType type, std::function<void()> callback, float nextDelay,
                          std::function<void()> nextCallback) {
  engine::Image* img = background.Get();
  if (!img) {
    // Both callbacks are dropped here; clearing the flag lets a later start succeed once a
    // background is set again.
    transitionRunning = false;
    return;
  }
  float from = type == TransitionType::Enter ? 0.0f : 1.0f;
  float to = type == TransitionType::Enter ? 1.0f : 0.0f;
  engine::Color c = maskColor;
  // The fade scales with the mask's own alpha: with maskColor.a at 0.8, Enter goes from 0 to 0.8
  // and Exit from 0.8 back to 0.
  c.a = maskColor.a * from;
  img->color = c;
  engine::Handle<engine::Image> h(img);
  engine::Handle<Transition> self(this);
  const float alpha = maskColor.a;
  engine::Tweens::To([h] { return h ? h->color.a : 0.0f; },
                     [h](float a) {
                       if (h) h->color.a = a;
                     },
                     alpha * to, fadeDuration)
      .SetEase(engine::Ease::InOutQuad)
      .SetTarget(img->gameObject())
      .OnComplete([self, type, callback, nextDelay, nextCallback]() mutable {
        Transition* t = self.Get();
        if (!t) return;
        if (type == TransitionType::Enter) {
          if (callback) callback();
          // The handle is read again because the callback may have destroyed the transition.
          // nextCallback now becomes the Exit phase's own callback, and nextDelay keeps the mask
          // up before it fades.
          if (Transition* still = self.Get()) still->RequestPhase(TransitionType::Exit, nextDelay, nextCallback, 0, nullptr);
        } else {
          if (callback) callback();
          if (Transition* still = self.Get()) {
            // Cleared after the exit callback, so a StartTransition made inside that callback is
            // still ignored.
            still->transitionRunning = false;
            still->gameObject()->SetActive(false);
          }
        }
      });
}

void MonoBehaviorExtension::DoTransition(engine::Component*, std::function<void()> enter,
                                         std::function<void()> exit, float enterDelay, float exitDelay) {
  if (Transition* t = Transition::Instance()) t->StartTransition(std::move(enter), std::move(exit), enterDelay, exitDelay);
}

}  // namespace game
