#pragma once
// The star picker of the rating popup. Pressing and dragging over the stars lights them up to the one
// nearest the finger; the choice is made once, when the finger lifts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Image;
}

namespace game {

class RateMeStar : public engine::Component, public engine::IPointerHandler {
 public:
  std::vector<engine::Handle<engine::Image>> star;  // left to right
  std::string starPick;                             // the lit star
  int currentStar = 0;                              // 0-based
  std::function<void()> actionSelected;
  std::function<void()> actionWhenUp;

  // The star nearest a screen point (the first one on a tie); -1 with no stars.
  int NearestStar(engine::Vec2 screen) const;
  // Lights the stars up to `nextIndex` without choosing.
  void StartPosition(int nextIndex);
  // Lights up to the star nearest the point and chooses it: `actionSelected`, then `actionWhenUp`.
  void Choose(engine::Vec2 screen);

  void Awake() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  void Light(int index);
  std::vector<std::string> ownSprite;  // each star's own picture, for the unlit state
  bool pressed = false;
};

}  // namespace game
