/*
 * Ties a delayed recycle to the time the component is enabled, holding the object by handle in
 * case it is destroyed first.
 */
#include "game/core/AutoRecycle.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Pool.h"

namespace game {

void AutoRecycle::OnEnable() {
  engine::Handle<engine::GameObject> go(gameObject());
  pending_ = engine::Tweens::DelayedCall(time, [go] {
    if (engine::GameObject* g = go.Get()) engine::Pool::Recycle(g);
  }, true);
}

// An object disabled early and enabled again would otherwise be recycled by its old timer.
void AutoRecycle::OnDisable() { pending_.Kill(); }

}  // namespace game
