#pragma once
// An on/off switch: a click flips isOn; `graphic` (the check mark) is shown only while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable {
 public:
  bool isOn = true;
  Handle<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  // Listeners hear only a real change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void ShowGraphic();
};

}  // namespace engine
