#pragma once
// A pressable UI element. Grows a little while pressed; a click (release over the button) calls the
// listeners in order. Not interactable: no click and the target graphic dims.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  float pressedScale = 1.2f;
  Handle<Graphic> targetGraphic;

  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners();
  // Runs the listeners as a click would.
  void Click();
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void SetPressedLook(bool on);
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
