/*
 * Replays a time-sorted list of actions as pointer events, one step per frame. The first
 * StartNewLevel event sets the clock; after that Update waits for the current action's time,
 * presses, and in later frames moves or releases before it goes on to the next action. The
 * position in the list and the state of the press are kept in members between frames.
 */
#include "game/app/ScriptedPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"

namespace game {

namespace {
void Inject(engine::PointerInput::Kind kind, engine::Vec2 world) {
  engine::Camera* cam = engine::Camera::main();
  // Only this event is dropped. Update still moves its state on, so later actions are played as
  // usual.
  if (!cam) {
    Logs::LogError("[ScriptedPointer] no camera to aim through; pointer action skipped");
    return;
  }
  engine::PointerInput ev;
  ev.kind = kind;
  ev.id = 0;
  ev.screen = cam->WorldToScreenPoint({world.x, world.y, 0});
  engine::Input::Inject(ev);
}
}  // namespace

ScriptedPointer* ScriptedPointer::Create(std::vector<PointerAction> actions) {
  engine::GameObject* go = engine::GameObject::Create("ScriptedPointer");
  go->DontDestroyOnLoad();
  auto* sp = go->AddComponent<ScriptedPointer>();
  // The stable sort keeps actions with equal times in the order they were given.
  std::stable_sort(actions.begin(), actions.end(), [](const PointerAction& a, const PointerAction& b) { return a.at < b.at; });
  sp->actions = std::move(actions);
  return sp;
}

void ScriptedPointer::Awake() {
  EventDispatcher::Instance().AddListener<EventKey::StartNewLevel>(this, &ScriptedPointer::OnStartNewLevel);
}

void ScriptedPointer::OnDestroy() {
  EventDispatcher::Instance().RemoveListener<EventKey::StartNewLevel>(this, &ScriptedPointer::OnStartNewLevel);
}

void ScriptedPointer::OnStartNewLevel(const EventKey::StartNewLevel&) {
  // Times count from the first level only: a replay does not play the script again.
  if (startTime < 0) startTime = engine::Time::unscaledTime();
}

void ScriptedPointer::Update() {
  // This also guards the index below: holding is true only while next points at a pressed action,
  // so past this line next is within the list.
  if (!Started() || Finished()) return;
  const double now = engine::Time::unscaledTime();
  const PointerAction& a = actions[next];
  if (!holding) {
    if (now - startTime < double(a.at)) return;
    Inject(engine::PointerInput::Kind::Down, a.from);
    holding = true;
    pressedAt = now;
    pressedFrame = engine::Time::frameCount();
    return;
  }
  if (!a.swipe) {
    // A press in frame 100 is released in frame 101 at the earliest, so both never fall into one
    // frame.
    if (engine::Time::frameCount() <= pressedFrame) return;
    Inject(engine::PointerInput::Kind::Up, a.to);
    holding = false;
    ++next;
    return;
  }
  // Runs from 0 at the press to 1 after 0.1 s; 0.05 s after the press the pointer is halfway.
  const float k = float((now - pressedAt) / kSwipeSeconds);
  // The tolerance ends a swipe that rounding leaves just short of 1. The last move lands exactly
  // on the end point, even when one long frame skipped the whole path.
  if (k >= 1 - 1e-4f) {
    Inject(engine::PointerInput::Kind::Move, a.to);
    Inject(engine::PointerInput::Kind::Up, a.to);
    holding = false;
    ++next;
    return;
  }
  Inject(engine::PointerInput::Kind::Move, engine::Vec2::Lerp(a.from, a.to, k));
}

}  // namespace game
