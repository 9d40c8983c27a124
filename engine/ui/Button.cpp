#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

int Button::AddListener(std::function<void()> fn) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void Button::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
  // A listener may remove listeners or destroy the button: walk a copy, stop if we are gone.
  auto copy = listeners_;
  Handle<Button> self(this);
  for (auto& l : copy) {
    if (!self) return;
    if (l.fn) Engine::SafeCall("onClick", this, [&] { l.fn(); });
  }
}

void Button::SetPressedLook(bool on) {
  if (on == pressed_) return;
  pressed_ = on;
  if (on) {
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
  } else {
    transform().SetLocalScale(restScale_);
  }
}

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable) SetPressedLook(true);
}

void Button::OnPointerUp(const PointerEvent&) { SetPressedLook(false); }

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable) Click();
}

void Button::OnDisable() { SetPressedLook(false); }

}  // namespace engine
