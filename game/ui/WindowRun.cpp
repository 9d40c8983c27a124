/*
 * Scrolls a row of objects left by a fixed step per update and moves the front one behind the last
 * once it is far enough out. Awake derives the step from the width of rect.
 */
#include "game/ui/WindowRun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// UI parts are placed by their anchored position, which the layout turns into the local one.
float XOf(engine::GameObject* go) {
  if (auto* rt = go->GetComponent<engine::RectTransform>()) return rt->anchoredPosition.x;
  return go->transform().localPosition().x;
}
void SetX(engine::GameObject* go, float x) {
  if (auto* rt = go->GetComponent<engine::RectTransform>()) {
    rt->anchoredPosition.x = x;
    return;
  }
  engine::Vec3 p = go->transform().localPosition();
  go->transform().SetLocalPosition({x, p.y, p.z});
}
}  // namespace

void WindowRun::Awake() {
  if (engine::RectTransform* r = rect.Get()) {
    size = distance = r->sizeDelta.x;
    // A width of 1200 gives a step of 10, so one width takes 120 updates.
    speed = size / 120;
  }
}

void WindowRun::Update() {
  if (trans.empty() || speed <= 0) return;
  for (auto& t : trans)
    if (engine::GameObject* go = t.Get()) SetX(go, XOf(go) - speed);
  engine::GameObject* first = trans.front().Get();
  engine::GameObject* last = trans.back().Get();
  if (!first || !last) return;
  if (XOf(first) < -size / 2) {
    SetX(first, XOf(last) + 2 * distance);
    // Keeps trans in left-to-right order, which the next update relies on when it takes front and
    // back as the two ends.
    std::rotate(trans.begin(), trans.begin() + 1, trans.end());
  }
}

}  // namespace game
