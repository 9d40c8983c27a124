/*
 * Starts one endless yoyo tween, on the widget's anchored position or on the transform's local
 * position, and keeps its handle so that OnDestroy can end it.
 */
#include "game/ui/UpAndDown.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UpAndDown::Start() {
  engine::Transform& tr = transform();
  const float rad = tr.localEulerAngles().z * 3.14159265f / 180.0f;
  // The up axis turned by the z angle, read once here: 0 degrees gives (0, 1), 90 gives (-1, 0).
  const engine::Vec2 up{-std::sin(rad), std::cos(rad)};
  if (forUI) {
    // A widget is placed by its rect, not by its transform's position.
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The tween's callbacks capture this handle, so once the rect is gone they read zero and write
    // nothing.
    engine::Handle<engine::RectTransform> h(rt);
    const engine::Vec2 start = rt->anchoredPosition;
    const engine::Vec2 end{start.x + up.x * kUIDistance, start.y + up.y * kUIDistance};
    t = engine::Tweens::To(
            [h]() { return h ? h->anchoredPosition : engine::Vec2{0, 0}; },
            [h](engine::Vec2 v) {
              if (engine::RectTransform* r = h.Get()) r->anchoredPosition = v;
            },
            end, kLegSeconds)
            .SetTarget(gameObject())
            .SetLoops(-1, engine::LoopType::Yoyo);
    return;
  }
  engine::Vec3 end = tr.localPosition();
  end.x += up.x * kWorldDistance;
  end.y += up.y * kWorldDistance;
  t = engine::Tweens::LocalMove(tr, end, kLegSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void UpAndDown::OnDestroy() {
  if (t.IsActive()) t.Kill();
}

}  // namespace game
