#pragma once
// Feeds pointer events to the polled state at the start of each frame and hands each event to the
// router (the UI event system, which passes on what it does not take to the world). Typed text goes to
// the one component that holds the text focus (a text field), inside the frame.
//
// Window plumbing: the runtime's event hook calls OnSdlEvent for every SDL event; mouse, finger, text
// and editing-key events become queued input for the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class ITextReceiver;

class InputSystem : public System {
 public:
  static InputSystem* Get();
  static InputSystem* Install(Engine& engine);
  ~InputSystem() override;

  void PollInput() override;
  // Translates a window event into queued input. Mouse coordinates are scaled from window points to
  // output pixels (high-DPI windows); finger coordinates are normalised by SDL.
  void OnSdlEvent(const SDL_Event& ev, int outputW, int outputH);
  // The same with the output size of the running renderer.
  void OnSdlEvent(const SDL_Event& ev);

  using Router = std::function<void(const PointerInput&)>;
  void SetRouter(Router r) { router_ = std::move(r); }

  // Text focus. `receiver` must also be an ITextReceiver (else the call is logged and ignored). The one
  // that had the focus gets OnFocusLost. In a window this also starts SDL text input (the on-screen
  // keyboard on phones) and stops it when the focus is cleared.
  void SetTextFocus(Component* receiver);
  // Clears the focus when `receiver` holds it (null: whoever holds it).
  void ClearTextFocus(const Component* receiver = nullptr);
  Component* textFocus() const { return focus_.Get(); }

 private:
  void DeliverText(const TextInput& t);
  void SetSdlTextInput(bool on);
  Router router_;
  Handle<Component> focus_;
  // SDL (touch device, finger) -> our pointer id, lowest free from 1; the mouse keeps 0.
  std::map<std::pair<int64_t, int64_t>, int> fingers_;
  bool sdlTextInput_ = false;
};

}  // namespace engine
