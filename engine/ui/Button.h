#pragma once
// A pressable UI element. Grows a little while pressed; a click (release over the button) calls the
// listeners in order. Not interactable (or under a non-interactable CanvasGroup): no press look, no
// click, and the target graphic dims.
#include <functional>
#include <set>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  float pressedScale = 1.2f;
  UIEvent<> onClick;

  int AddListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }
  void RemoveListener(int id) { onClick.RemoveListener(id); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  // Runs the listeners as a click would.
  void Click();
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void SetPressedLook(bool on);
  std::set<int> pointers_;  // pointers holding the button down
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
