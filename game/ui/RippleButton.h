#pragma once
// The press-animated button of every panel. Clicks are ignored while the menus are locked
// (UIManagerSystem::IsLock), while not interactable, and for an invokeOnce button once acted on
// since it was last enabled.
#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Selectable.h"

namespace game {

class RippleButton : public engine::Selectable {
 public:
  static constexpr float ZoomInTime = 0.1f;
  static constexpr float ZoomOutTime = 0.1f;

  engine::UIEvent<> onClick;
  bool invokeOnce = false;
  bool invoked = false;
  float activeScale = 1.2f;
  engine::Vec3 baseScale{1, 1, 1};

  int AddListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  // What a click does (tests and keyboard paths call it too).
  void Click();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace game
