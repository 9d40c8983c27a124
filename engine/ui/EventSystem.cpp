#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int EventSystem::lockCount = 0;

namespace {
struct Press {
  Handle<GameObject> target;
  bool ui = false;
  Vec2 pressPos;
  Vec2 last;
};
std::map<int, Press>& Presses() {
  static std::map<int, Press> p;
  return p;
}
EventSystem::WorldPicker& Picker() {
  static EventSystem::WorldPicker p;
  return p;
}

Graphic* HitNode(GameObject* go, Vec2 screen, bool isRoot) {
  if (!go->activeSelf()) return nullptr;
  if (!isRoot && go->GetComponent<Canvas>()) return nullptr;  // nested canvases are tried on their own
  if (auto* g = go->GetComponent<CanvasGroup>())
    if (!g->blocksRaycasts) return nullptr;
  auto& kids = go->transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Graphic* hit = HitNode((*it)->gameObject(), screen, false)) return hit;
  for (auto& c : go->components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (!gr || !gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
    if (auto* rt = gr->rectTransform(); rt && rt->ContainsScreenPoint(screen)) return gr;
  }
  return nullptr;
}

// The object that takes a press on `hit`: the nearest one up the chain with a pointer handler.
GameObject* HandlerOf(GameObject* hit) {
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject()->components())
      if (dynamic_cast<IPointerHandler*>(c.get())) return t->gameObject();
  }
  return nullptr;
}

template <class F>
void Deliver(GameObject* go, F&& f) {
  std::vector<Handle<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) Engine::SafeCall("pointer", c, [&] { f(c); });
}

Vec3 ToWorld(Vec2 screen) {
  Camera* cam = Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : Vec3{screen, 0};
}
}  // namespace

void EventSystem::Install() {
  Reset();
  if (auto* in = InputSystem::Get()) in->SetRouter([](const PointerInput& ev) { Route(ev); });
}

void EventSystem::Reset() {
  Presses().clear();
  lockCount = 0;
}

void EventSystem::SetWorldPicker(WorldPicker p) { Picker() = std::move(p); }

GameObject* EventSystem::PickWorld(Vec2 world) { return Picker() ? Picker()(world) : nullptr; }

Graphic* EventSystem::RaycastUI(Vec2 screen) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  auto canvases = e->FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* c : canvases)
    if (Graphic* g = HitNode(c->gameObject(), screen, true)) return g;
  return nullptr;
}

void EventSystem::Route(const PointerInput& ev) {
  auto& presses = Presses();
  PointerEvent pe;
  pe.pointerId = ev.id;
  pe.position = ev.screen;
  pe.worldPosition = ToWorld(ev.screen);

  switch (ev.kind) {
    case PointerInput::Kind::Down: {
      if (lockCount > 0) return;
      Press p;
      p.pressPos = p.last = ev.screen;
      if (Graphic* g = RaycastUI(ev.screen)) {
        p.ui = true;
        p.target = HandlerOf(g->gameObject());
      } else if (GameObject* w = PickWorld(pe.worldPosition.xy())) {
        p.target = w;
      }
      presses[ev.id] = p;
      if (GameObject* t = p.target.Get()) {
        pe.pressPosition = ev.screen;
        pe.target = t;
        Deliver(t, [&](Component* c) { c->OnPointerDown(pe); });
      }
      break;
    }
    case PointerInput::Kind::Move: {
      auto it = presses.find(ev.id);
      if (it == presses.end()) return;
      pe.pressPosition = it->second.pressPos;
      pe.delta = ev.screen - it->second.last;
      it->second.last = ev.screen;
      if (GameObject* t = it->second.target.Get()) {
        pe.target = t;
        Deliver(t, [&](Component* c) { c->OnDrag(pe); });
      }
      break;
    }
    case PointerInput::Kind::Up:
    case PointerInput::Kind::Cancel: {
      auto it = presses.find(ev.id);
      if (it == presses.end()) return;
      Press p = it->second;
      presses.erase(it);
      GameObject* t = p.target.Get();
      if (!t) return;
      pe.pressPosition = p.pressPos;
      pe.delta = ev.screen - p.last;
      pe.target = t;
      Handle<GameObject> keep(t);
      Deliver(t, [&](Component* c) { c->OnPointerUp(pe); });
      if (ev.kind == PointerInput::Kind::Cancel || !keep || lockCount > 0) return;
      bool over = false;
      if (p.ui) {
        Graphic* g = RaycastUI(ev.screen);
        over = g && HandlerOf(g->gameObject()) == t;
      } else {
        over = PickWorld(pe.worldPosition.xy()) == t;
      }
      if (over) Deliver(t, [&](Component* c) { c->OnPointerClick(pe); });
      break;
    }
  }
}

}  // namespace engine
