/*
 * Turns SDL events into queued input and plays that queue back once a frame. OnSdlEvent filters
 * and converts window events and only injects them; nothing reaches the game until PollInput.
 * PollInput begins the frame, delivers text to the focused component, then applies each pointer
 * event and routes it before applying the next. The text focus decides which key events are queued
 * at all, and it also drives whether SDL text input is on.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/input/TextReceiver.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

InputSystem* InputSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<InputSystem>() : nullptr;
}

InputSystem* InputSystem::Install(Engine& engine) {
  // The input state is static and outlives any engine, so touches or queued events from an earlier
  // run are dropped here.
  Input::Reset();
  return engine.AddSystem(std::make_unique<InputSystem>());
}

InputSystem::~InputSystem() { SetSdlTextInput(false); }

void InputSystem::PollInput() {
  Input::BeginFrame();
  if (sdlTextInput_ && !focus_) SetSdlTextInput(false);  // the focused field was destroyed
  // Text first: a click later in the same frame may move the focus away from where it was typed.
  for (const TextInput& t : Input::TakeQueuedText()) DeliverText(t);
  // The batch is taken out of the queue first, so whatever the router injects waits for the next
  // frame. Applying just before routing lets the router poll a state that matches the event it is
  // given.
  for (const PointerInput& ev : Input::TakeQueued()) {
    Input::Apply(ev);
    if (router_) Engine::SafeCall("pointer routing", nullptr, [&] { router_(ev); });
  }
}

void InputSystem::DeliverText(const TextInput& t) {
  // Looked up for every entry, so if one key makes the receiver give up the focus, the rest of the
  // batch does not reach it.
  Component* c = focus_.Get();
  // A disabled or inactive holder keeps the focus but loses what was typed meanwhile.
  if (!c || !c->isActiveAndEnabled()) return;
  auto* r = dynamic_cast<ITextReceiver*>(c);
  if (!r) return;
  Engine::SafeCall("text input", c, [&] {
    if (t.isKey)
      r->OnKey(t.key);
    else
      r->OnTextInput(t.text);
  });
}

void InputSystem::SetTextFocus(Component* receiver) {
  if (receiver && !dynamic_cast<ITextReceiver*>(receiver)) {
    Log::Error("[Input] text focus given to '" + receiver->name() + "', which takes no text");
    return;
  }
  Component* old = focus_.Get();
  if (old == receiver) return;
  // Moved before the old receiver is told, so a ClearTextFocus on itself from inside OnFocusLost
  // finds another holder, or none, and does nothing.
  focus_.Reset(receiver);
  if (old)
    if (auto* r = dynamic_cast<ITextReceiver*>(old)) Engine::SafeCall("text focus", old, [&] { r->OnFocusLost(); });
  // Reads focus_ again instead of receiver, because OnFocusLost may have moved the focus once
  // more.
  SetSdlTextInput(focus_.Get() != nullptr);
}

void InputSystem::ClearTextFocus(const Component* receiver) {
  Component* cur = focus_.Get();
  if (!cur || (receiver && receiver != cur)) return;
  SetTextFocus(nullptr);
}

void InputSystem::SetSdlTextInput(bool on) {
  // Only a real window has SDL video; offscreen and headless runs take injected text.
  if (on == sdlTextInput_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  sdlTextInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void InputSystem::OnSdlEvent(const SDL_Event& ev) {
  // Without a renderer both stay 0, which MouseToOutput takes as a sign not to scale.
  int w = 0, h = 0;
  if (RenderSystem* rs = RenderSystem::Get(); rs && rs->renderer()) {
    w = rs->renderer()->Width();
    h = rs->renderer()->Height();
  }
  OnSdlEvent(ev, w, h);
}

namespace {
// Window points -> output pixels (they differ on high-DPI displays).
Vec2 MouseToOutput(uint32_t windowId, int x, int y, int outW, int outH) {
  Vec2 p{float(x), float(y)};
  SDL_Window* win = SDL_GetWindowFromID(windowId);
  if (!win || outW <= 0 || outH <= 0) return p;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  if (ww <= 0 || wh <= 0) return p;
  // For example, point (400, 300) in an 800x600 window with 1600x1200 output becomes pixel (800,
  // 600).
  return {p.x * float(outW) / float(ww), p.y * float(outH) / float(wh)};
}
}  // namespace

void InputSystem::OnSdlEvent(const SDL_Event& ev, int w, int h) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; SDL's mouse copies of them are dropped.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      auto kind = ev.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up;
      Input::Inject({kind, 0, MouseToOutput(ev.button.windowID, ev.button.x, ev.button.y, w, h)});
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      Input::Inject({PointerInput::Kind::Move, 0, MouseToOutput(ev.motion.windowID, ev.motion.x, ev.motion.y, w, h)});
      break;
    case SDL_MOUSEWHEEL:
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports the opposite sign, so negating it keeps one direction for callers:
      // -2 flipped becomes 2.
      Input::InjectWheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(ev.wheel.y) : float(ev.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger ids are only distinct within one touch device, so the device is part of the key.
      auto key = std::make_pair(int64_t(ev.tfinger.touchId), int64_t(ev.tfinger.fingerId));
      auto it = fingers_.find(key);
      if (ev.type == SDL_FINGERDOWN && it == fingers_.end()) {
        // Takes the lowest free id: with 1 and 3 in use, the new finger gets 2.
        std::set<int> used;
        for (auto& f : fingers_) used.insert(f.second);
        int id = 1;
        while (used.count(id)) ++id;
        it = fingers_.emplace(key, id).first;
      }
      if (it == fingers_.end()) return;  // a finger that went down before we listened
      Vec2 p{ev.tfinger.x * float(w), ev.tfinger.y * float(h)};
      auto kind = ev.type == SDL_FINGERDOWN ? PointerInput::Kind::Down
                  : ev.type == SDL_FINGERUP ? PointerInput::Kind::Up
                                            : PointerInput::Kind::Move;
      Input::Inject({kind, it->second, p});
      // Erased only after the id went into the Up event. The id is free at once, so a new finger
      // may reuse it in the same frame; Input::Apply then restarts that touch as Began.
      if (ev.type == SDL_FINGERUP) fingers_.erase(it);
      break;
    }
    case SDL_TEXTINPUT:
      if (focus_) Input::InjectText(ev.text.text);
      break;
    case SDL_KEYDOWN:
      // Repeats matter only to a focused field, where a held Backspace keeps deleting. They skip
      // the back branch, so holding the key does not trigger back again and again.
      if (ev.key.repeat) {
        if (!focus_) return;
      } else if (ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK || (!focus_ && ev.key.keysym.sym == SDLK_ESCAPE)) {
        Input::InjectBack();
        return;
      }
      if (!focus_) return;
      // Reached only with a focus, so Escape here goes to the field instead of acting as back.
      // Printable characters fall to default because they arrive as SDL_TEXTINPUT.
      switch (ev.key.keysym.sym) {
        case SDLK_BACKSPACE: Input::InjectKey(TextKey::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Input::InjectKey(TextKey::Enter); break;
        case SDLK_ESCAPE: Input::InjectKey(TextKey::Escape); break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace engine
