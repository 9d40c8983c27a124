/*
 * Keeps one process-wide pointer, wheel, text and back state that game code polls. The Inject
 * calls only append to queues under a mutex, so another thread may make them. On the frame side,
 * BeginFrame must run first: it clears the last frame's edges and takes the wheel and back counts.
 * The events from TakeQueued then go one by one through Apply, which updates the touches and the
 * primary pointer behind the mouse state. Everything the getters read changes without the lock, so
 * polling belongs on the thread that runs the frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <mutex>

#include "engine/render/Camera.h"

namespace engine {

namespace {
struct State {
  std::vector<Touch> touches;
  Vec2 mouse;
  bool held = false, down = false, up = false;
  // Negative while no pointer drives the buttons, which is the test Apply uses before letting a
  // new press take over.
  int primary = -1;  // pointer id that drives the "mouse" buttons
  // Injection may come from another thread (a headless driver); the frame side reads on the main one.
  std::mutex mutex;
  std::vector<PointerInput> queue;
  // Events held back one round: TakeQueued moves them into queue as it hands the current batch
  // out.
  std::vector<PointerInput> nextFrame;
  std::vector<TextInput> text;
  float wheelQueued = 0, wheel = 0;
  int backQueued = 0;
  bool backDown = false;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Input::GetMouseButton(int b) { return b == 0 && S().held; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().down; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().up; }
Vec2 Input::mousePosition() { return S().mouse; }

Vec3 Input::ScreenToWorld(Vec2 screen, const Camera* camera) {
  if (!camera) camera = Camera::main();
  // With no camera at all the screen point passes through unchanged, at z 0.
  if (!camera) return {screen, 0};
  return camera->ScreenToWorldPoint(screen);
}

Vec3 Input::PointerWorld(const Camera* camera) { return ScreenToWorld(S().mouse, camera); }

int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return i >= 0 && i < int(t.size()) ? t[size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }

// The pointer leads into the live touch list, so it must not be kept: a later Apply may grow the
// list and BeginFrame may erase from it.
const Touch* Input::FindTouch(int fingerId) {
  for (const Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::Inject(const PointerInput& ev) {
  std::lock_guard lock(S().mutex);
  S().queue.push_back(ev);
}

void Input::InjectTap(Vec2 screen) {
  std::lock_guard lock(S().mutex);
  S().queue.push_back({PointerInput::Kind::Down, 0, screen});
  S().nextFrame.push_back({PointerInput::Kind::Up, 0, screen});
}

void Input::InjectText(const std::string& utf8) {
  if (utf8.empty()) return;
  std::lock_guard lock(S().mutex);
  S().text.push_back({false, TextKey::Enter, utf8});
}

void Input::InjectKey(TextKey key) {
  std::lock_guard lock(S().mutex);
  S().text.push_back({true, key, {}});
}

float Input::mouseScrollDelta() { return S().wheel; }

void Input::InjectWheel(float notches) {
  // One NaN or infinity would spoil the whole sum gathered for the frame.
  if (!std::isfinite(notches)) return;
  std::lock_guard lock(S().mutex);
  S().wheelQueued += notches;
}

bool Input::GetBackDown() { return S().backDown; }

void Input::InjectBack() {
  std::lock_guard lock(S().mutex);
  ++S().backQueued;
}

std::vector<PointerInput> Input::TakeQueued() {
  std::lock_guard lock(S().mutex);
  std::vector<PointerInput> out;
  out.swap(S().queue);
  // queue is empty after the first swap, so this both promotes the delayed events and leaves
  // nextFrame empty. A tap therefore gives its Down in one call and its Up in the next.
  S().queue.swap(S().nextFrame);
  return out;
}

std::vector<TextInput> Input::TakeQueuedText() {
  std::lock_guard lock(S().mutex);
  std::vector<TextInput> out;
  out.swap(S().text);
  return out;
}

void Input::BeginFrame() {
  State& s = S();
  // Only the edges are cleared; held lasts until the primary pointer goes up.
  s.down = s.up = false;
  {
    std::lock_guard lock(s.mutex);
    // Several presses queued between two frames count as one: 3 queued still gives a single true
    // frame.
    s.backDown = s.backQueued > 0;
    s.backQueued = 0;
    s.wheel = s.wheelQueued;
    s.wheelQueued = 0;
  }
  // Ended touches disappear one frame after they ended; the rest become stationary.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == PointerPhase::Ended || t.phase == PointerPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = PointerPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::Apply(const PointerInput& ev) {
  State& s = S();
  if (!std::isfinite(ev.screen.x) || !std::isfinite(ev.screen.y)) return;
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == ev.id; });
  // Read before the switch because a release resets primary, and the mouse must still move to the
  // release point.
  bool wasPrimary = ev.id == s.primary;
  switch (ev.kind) {
    case PointerInput::Kind::Down:
      if (it == s.touches.end()) {
        s.touches.push_back({ev.id, ev.screen, {}, PointerPhase::Began});
      } else {
        // Down again without an up (a lost release): the same pointer starts over.
        it->phase = PointerPhase::Began;
        it->deltaPosition += ev.screen - it->position;
        it->position = ev.screen;
      }
      if (s.primary < 0) {
        s.primary = ev.id;
        s.held = true;
        s.down = true;
      }
      break;
    case PointerInput::Kind::Move:
      if (it != s.touches.end() && it->phase != PointerPhase::Ended && it->phase != PointerPhase::Canceled) {
        // Adds up over the frame: moves from x 10 to 14 and then to 19 leave a delta of 9, not 5.
        it->deltaPosition += ev.screen - it->position;
        it->position = ev.screen;
        // A touch that began this frame stays Began even if it also moves, so pollers do not miss
        // the press.
        if (it->phase != PointerPhase::Began) it->phase = PointerPhase::Moved;
      }
      break;
    case PointerInput::Kind::Up:
    case PointerInput::Kind::Cancel:
      if (it != s.touches.end()) {
        it->deltaPosition += ev.screen - it->position;
        it->position = ev.screen;
        it->phase = ev.kind == PointerInput::Kind::Up ? PointerPhase::Ended : PointerPhase::Canceled;
      }
      if (ev.id == s.primary) {
        s.primary = -1;
        s.held = false;
        // down is left alone, so a press and release in one frame show both edges with held false.
        s.up = true;
      }
      break;
  }
  // The mouse position follows the primary pointer (to where it was released), or the hovering mouse
  // while nothing drives it; other fingers never move it.
  if (wasPrimary || ev.id == s.primary || (ev.id == 0 && s.primary < 0)) s.mouse = ev.screen;
}

void Input::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.touches.clear();
  s.queue.clear();
  s.nextFrame.clear();
  s.text.clear();
  s.held = s.down = s.up = false;
  s.backQueued = 0;
  s.backDown = false;
  s.wheel = s.wheelQueued = 0;
  s.primary = -1;
  s.mouse = {};
}

}  // namespace engine
