#include "engine/input/InputSystem.h"

#include <SDL.h>

namespace engine {

InputSystem* InputSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<InputSystem>() : nullptr;
}

InputSystem* InputSystem::Install(Engine& engine) {
  Input::Reset();
  return engine.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::PollInput() {
  Input::BeginFrame();
  for (const PointerInput& ev : Input::TakeQueued()) {
    Input::Apply(ev);
    if (router_) Engine::SafeCall("pointer routing", nullptr, [&] { router_(ev); });
  }
}

void InputSystem::OnSdlEvent(const SDL_Event& ev, int w, int h) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      Input::Inject({PointerInput::Kind::Down, 0, {float(ev.button.x), float(ev.button.y)}});
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      Input::Inject({PointerInput::Kind::Up, 0, {float(ev.button.x), float(ev.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::Inject({PointerInput::Kind::Move, 0, {float(ev.motion.x), float(ev.motion.y)}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch ids start at 1 so the mouse keeps 0.
      int id = 1 + int(ev.tfinger.fingerId & 0xffff);
      Vec2 p{ev.tfinger.x * float(w), ev.tfinger.y * float(h)};
      auto kind = ev.type == SDL_FINGERDOWN ? PointerInput::Kind::Down
                  : ev.type == SDL_FINGERUP ? PointerInput::Kind::Up
                                            : PointerInput::Kind::Move;
      Input::Inject({kind, id, p});
      break;
    }
    default: break;
  }
}

}  // namespace engine
