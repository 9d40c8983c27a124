/*
 * Turns a press, drag and release into one chosen star. Pointer positions go through NearestStar
 * to an index, and Light redraws the row and stores it in currentStar. Only Choose runs the
 * callbacks, after currentStar is updated, so they can read the new choice.
 */
#include "game/ui/RateMeStar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RateMeStar::Awake() {
  ownSprite.clear();
  // A missing image still adds an empty entry, which keeps ownSprite and star on the same indices.
  for (auto& s : star) ownSprite.push_back(s ? s->sprite : std::string());
}

int RateMeStar::NearestStar(engine::Vec2 screen) const {
  int best = -1;
  float bestDist = 0;
  for (size_t i = 0; i < star.size(); ++i) {
    engine::Image* img = star[i].Get();
    auto* rt = img ? img->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    const float d = engine::Vec2::Distance(rt->ScreenCenter(), screen);
    // The best < 0 test lets the first usable star in, whatever bestDist holds.
    if (best < 0 || d < bestDist) {
      best = int(i);
      bestDist = d;
    }
  }
  return best;
}

void RateMeStar::Light(int index) {
  if (star.empty()) return;
  // Out-of-range indices land on the nearest end: with five stars, 7 becomes 4 and -1 becomes 0.
  currentStar = std::clamp(index, 0, int(star.size()) - 1);
  for (size_t i = 0; i < star.size(); ++i)
    if (engine::Image* img = star[i].Get())
      img->sprite = int(i) <= currentStar ? starPick : (i < ownSprite.size() ? ownSprite[i] : img->sprite);
}

void RateMeStar::StartPosition(int nextIndex) { Light(nextIndex); }

void RateMeStar::Choose(engine::Vec2 screen) {
  const int i = NearestStar(screen);
  if (i < 0) return;
  Light(i);
  // Taken before running: the action may close the popup and set new ones.
  auto selected = actionSelected;
  auto up = actionWhenUp;
  if (selected) selected();
  if (up) up();
}

void RateMeStar::OnPointerDown(const engine::PointerEvent& e) {
  pressed = true;
  if (int i = NearestStar(e.position); i >= 0) Light(i);
}

void RateMeStar::OnDrag(const engine::PointerEvent& e) {
  // Crossing the stars only lights them: one rating per press, on release.
  if (!pressed) return;
  if (int i = NearestStar(e.position); i >= 0) Light(i);
}

void RateMeStar::OnPointerUp(const engine::PointerEvent& e) {
  if (!pressed) return;
  // Cleared before Choose, so a callback that hides the popup doesn't leave a press pending.
  pressed = false;
  Choose(e.position);
}

}  // namespace game
