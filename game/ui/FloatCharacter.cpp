/*
 * Moves a character across the background in endless runs while it turns. Awake records the start
 * position and the vertical range, which Run needs, then starts both motions. Each run picks a new
 * height, duration and delay, and its completion starts the next one; the spin loops independently
 * of the runs.
 */
#include "game/ui/FloatCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Reads the anchored position for a UI element and the local position otherwise; SetPosition makes
// the same choice, so the two stay interchangeable.
engine::Vec3 FloatCharacter::Position() const {
  if (auto* rt = GetComponent<engine::RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
  return transform().localPosition();
}

void FloatCharacter::SetPosition(engine::Vec3 p) {
  if (auto* rt = GetComponent<engine::RectTransform>())
    rt->anchoredPosition = {p.x, p.y};
  else
    transform().SetLocalPosition(p);
}

void FloatCharacter::Awake() {
  startPosition = Position();
  // On a canvas the character moves in canvas units; in the world, in camera pixels as authored.
  if (auto* rt = GetComponent<engine::RectTransform>(); rt && rt->canvas())
    camHeight = int(rt->canvas()->CanvasSize().y) / 4;
  else if (engine::Camera* cam = engine::Camera::main())
    camHeight = int(cam->orthographicSize * 2 * cam->PixelsPerUnit()) / 4;
  Run();
  Spin();
}

void FloatCharacter::Run() {
  engine::Random& rnd = engine::Random::Main();
  const int duration = rnd.Range(10, 20);
  // With no canvas or camera to measure, camHeight stays 0 and the run keeps the authored height.
  const int offset = camHeight > 0 ? rnd.Range(-camHeight, camHeight) : 0;
  // The duration sets both scale and order: 10 s gives 0.67, drawn in front, while 18 s gives 0.4,
  // placed behind. Exactly 15 s gives 0.5 and also goes behind.
  const float a = DepthFactor(duration);
  if (a > 0.5f)
    transform().SetAsLastSibling();
  else
    transform().SetSiblingIndex(0);
  // Each run restarts from the recorded position, so the random offsets do not add up over time.
  SetPosition({startPosition.x, startPosition.y + float(offset), startPosition.z});
  transform().SetLocalScale({a, a, 1});
  // The end mirrors the start around x = 0: a start at -600 ends at 600.
  const float endX = startPosition.x - 2 * startPosition.x;
  // The tween callbacks hold a handle, not a raw pointer, and do nothing once the character is
  // gone.
  engine::Handle<FloatCharacter> self(this);
  engine::Tweens::To([self] { return self ? self->Position().x : 0.f; },
                     [self](float x) {
                       if (!self) return;
                       engine::Vec3 p = self->Position();
                       self->SetPosition({x, p.y, p.z});
                     },
                     endX, float(duration))
      .SetEase(engine::Ease::Linear)
      .SetDelay(float(rnd.Range(0, 10)))
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (self) self->Run();
      });
}

void FloatCharacter::Spin() {
  const int degrees = engine::Random::Main().Range(150, 210);
  // Relative, incremental loops add the same angle each time, so the turn goes on without snapping
  // back; 180 degrees per 5 s is 36 degrees a second.
  engine::Tweens::LocalRotate(transform(), engine::Vec3{0, 0, float(degrees)}, 5.0f)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}

}  // namespace game
