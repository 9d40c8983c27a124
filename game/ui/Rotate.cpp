#include "game/ui/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::OnEnable() { Turn(); }

void Rotate::OnDisable() { t.Kill(); }

void Rotate::Turn() {
  if (t.IsActive()) t.Kill();
  engine::Transform& tr = transform();
  engine::Vec3 end = tr.localEulerAngles();
  end.z += 180;
  t = engine::Tweens::LocalRotate(tr, end, kHalfTurnSeconds).SetEase(engine::Ease::Linear);
  // Each half turn starts from where the last ended, so the spin never snaps back.
  engine::Handle<Rotate> self(this);
  t.OnComplete([self] {
    if (Rotate* r = self.Get(); r && r->isActiveAndEnabled()) r->Turn();
  });
}

}  // namespace game
