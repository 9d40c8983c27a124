#include "game/ui/WindowRun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WindowRun::Awake() {
  if (engine::RectTransform* r = rect.Get()) {
    size = distance = r->sizeDelta.x;
    speed = size / 120;
  }
}

void WindowRun::Update() {
  if (trans.empty() || speed <= 0) return;
  for (auto& t : trans)
    if (engine::GameObject* go = t.Get()) {
      engine::Transform* tr = &go->transform();
      engine::Vec3 p = tr->localPosition();
      tr->SetLocalPosition({p.x - speed, p.y, p.z});
    }
  if (!trans.front() || !trans.back()) return;
  engine::Transform* first = &trans.front()->transform();
  engine::Transform* last = &trans.back()->transform();
  if (first->localPosition().x < -size / 2) {
    engine::Vec3 p = first->localPosition();
    first->SetLocalPosition({last->localPosition().x + 2 * distance, p.y, p.z});
    std::rotate(trans.begin(), trans.begin() + 1, trans.end());
  }
}

}  // namespace game
