#pragma once
// Feeds pointer events to the polled state at the start of each frame and hands each event to the
// routers (the UI event system first, which passes on what it does not take to the world).
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class InputSystem : public System {
 public:
  static InputSystem* Get();
  static InputSystem* Install(Engine& engine);

  void PollInput() override;
  // Translates a window event (mouse, finger) into queued pointer events.
  void OnSdlEvent(const SDL_Event& ev, int outputW, int outputH);

  using Router = std::function<void(const PointerInput&)>;
  void SetRouter(Router r) { router_ = std::move(r); }

 private:
  Router router_;
};

}  // namespace engine
