/*
 * Opens a popup with an animation: the background fades up from clear and the body shrinks into
 * place while the base panel shows and the popup queue marks it open. The particles wait for the
 * body to finish, and hiding is left to the base panel.
 */
#include "game/ui/HeroPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupQueue.h"

namespace game {

void HeroPanel::Show(const PanelData& data, bool isDuplicated) {
  if (engine::Image* bg = backGround.Get()) {
    // The authored alpha is the target; restarting from 0 makes a re-show fade in again.
    if (!fadeTween.IsActive()) backAlpha = bg->color.a;
    // Killed only after the check above: with the tween already stopped, a re-show halfway through
    // a fade would store the half-faded alpha as the target.
    fadeTween.Kill();
    bg->color = engine::Color(0, 0, 0, 0);
    engine::Handle<engine::Image> h(bg);
    fadeTween = engine::Tweens::To([h] { return h ? h->color.a : 0.f; },
                                   [h](float a) {
                                     if (h) h->color.a = a;
                                   },
                                   backAlpha, duration)
                    .SetEase(engine::Ease::InQuad)
                    .SetUpdate(true)
                    .SetTarget(bg);
  }
  Panel::Show(data, isDuplicated);
  PopupQueue::MarkOpen(gameObject());
  if (engine::GameObject* body = mainPanel.Get()) {
    engine::Tweens::Kill(body->transform());
    body->transform().SetLocalScale({1.2f, 1.2f, 1});
    engine::Handle<engine::ParticleSystem> p = particle;
    engine::Tweens::Scale(body->transform(), engine::Vec3{1, 1, 1}, duration)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([p] {
          if (p) p->Play();
        });
  }
}

void HeroPanel::Hide(const PanelData& data) { Panel::Hide(data); }

}  // namespace game
