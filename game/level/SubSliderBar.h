#pragma once
// A touch relay on a slider's moving part: a press on this object's collider (one of the bars) runs
// actionWhenTouch, which the slider sets to its own press handler at start.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
struct PointerEvent;
}  // namespace engine

namespace game {

class SliderBar;

class SubSliderBar : public engine::Component {
 public:
  engine::Handle<SliderBar> sliderBar;
  engine::Handle<engine::Rigidbody2D> rb2D;
  std::function<void()> actionWhenTouch;

  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
