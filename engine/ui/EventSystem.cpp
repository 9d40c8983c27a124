/*
 * Turns raw pointer input into component callbacks by keeping one Press record per pointer id. On
 * a down, Route raycasts the UI, falls back to the world picker, and stores who gets the press and
 * who may drag; moves and the release then work from that record instead of picking a new
 * receiver. Handlers run arbitrary code, so objects are held through handles and looked up again
 * before use. Install must run once an input system exists, since it is what connects Route to it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int EventSystem::lockCount = 0;
float EventSystem::dragThreshold = 10;

namespace {
struct Press {
  Handle<GameObject> target;      // takes up and click
  Handle<GameObject> dragTarget;  // takes the drag once it begins
  // Whether the press began on a graphic; the release is then checked against the UI, otherwise
  // against the world.
  bool ui = false;
  bool dragging = false;
  // Cleared when a drag takes the press away from its target, which rules out a click at the
  // release.
  bool clickable = true;
  Vec2 pressPos;
  // Position of this pointer's previous event, from which the next delta is taken.
  Vec2 last;
};
std::map<int, Press>& Presses() {
  static std::map<int, Press> p;
  return p;
}
EventSystem::WorldPicker& Picker() {
  static EventSystem::WorldPicker p = EventSystem::PickCollider;
  return p;
}

// Searches in the reverse of DrawNode's order and returns the first hit, which is the graphic
// drawn on top. A group that lets raycasts through, or a mask that the point lies outside, removes
// the whole subtree, not just this object.
Graphic* HitNode(GameObject* go, Vec2 screen, bool isRoot) {
  if (!go->activeSelf()) return nullptr;
  if (!isRoot && go->GetComponent<Canvas>()) return nullptr;  // nested canvases are tried on their own
  for (auto* g : go->GetComponents<CanvasGroup>())
    if (g->enabled() && !g->blocksRaycasts) return nullptr;
  auto* rt = go->GetComponent<RectTransform>();
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled() && rt && !rt->ContainsScreenPoint(screen))
    return nullptr;
  // Children draw over their parent, and later siblings over earlier ones.
  std::vector<Handle<GameObject>> kids;
  for (Transform* t : go->transform().children()) kids.emplace_back(t->gameObject());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* k = it->Get())
      if (Graphic* hit = HitNode(k, screen, false)) return hit;
  // Among this object's own graphics the last one draws on top.
  auto& comps = go->components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    auto* gr = dynamic_cast<Graphic*>(it->get());
    if (!gr || !gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
    // Without a RectTransform the object's own graphics cannot be hit, though its children were
    // still searched above.
    if (rt && rt->ContainsScreenPoint(screen)) return gr;
  }
  return nullptr;
}

// The nearest object at or above `hit` (up to its canvas) with an active, enabled component of kind I.
template <class I>
GameObject* HandlerOf(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto& c : go->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return go;
    if (go->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Calls f on the active components of the object, not just on the one that made HandlerOf choose
// it. The list is copied into handles and each entry is checked right before its call, because an
// earlier handler may destroy or disable a later component.
template <class F>
void Deliver(GameObject* go, F&& f) {
  if (!go) return;
  std::vector<Handle<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) Engine::SafeCall("pointer", c, [&] { f(c); });
}

template <class F>
void DeliverDrag(GameObject* go, F&& f) {
  Deliver(go, [&](Component* c) {
    if (auto* d = dynamic_cast<IDragHandler*>(c)) f(d);
  });
}

// One enabled drag handler that declines the threshold is enough to drop it for the whole object.
bool WantsThreshold(GameObject* go) {
  bool wants = true;
  if (go)
    for (auto& c : go->components())
      if (auto* d = dynamic_cast<IDragHandler*>(c.get()); d && c->isActiveAndEnabled() && !d->UseDragThreshold())
        wants = false;
  return wants;
}

Vec3 ToWorld(Vec2 screen) {
  Camera* cam = Camera::main();
  // With no main camera, screen coordinates stand in for world ones at z 0.
  return cam ? cam->ScreenToWorldPoint(screen) : Vec3{screen, 0};
}

// Ends a press that never saw its release (a second down on the same pointer, say).
void Abandon(int id, const Press& p, const PointerEvent& base) {
  PointerEvent pe = base;
  pe.pointerId = id;
  pe.pressPosition = p.pressPos;
  pe.dragging = p.dragging;
  if (GameObject* t = p.target.Get()) {
    pe.target = t;
    Deliver(t, [&](Component* c) { c->OnPointerUp(pe); });
  }
  if (p.dragging)
    if (GameObject* d = p.dragTarget.Get()) {
      pe.target = d;
      DeliverDrag(d, [&](IDragHandler* h) { h->OnEndDrag(pe); });
    }
}
}  // namespace

void EventSystem::Install() {
  Reset();
  if (auto* in = InputSystem::Get()) in->SetRouter([](const PointerInput& ev) { Route(ev); });
}

void EventSystem::Reset() {
  Presses().clear();
  lockCount = 0;
  Picker() = PickCollider;
}

void EventSystem::SetWorldPicker(WorldPicker p) { Picker() = std::move(p); }

GameObject* EventSystem::PickWorld(Vec2 world) { return Picker() ? Picker()(world) : nullptr; }

GameObject* EventSystem::PickCollider(Vec2 world) {
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
    if (!c || !c->isActiveAndEnabled()) continue;
    float z = c->transform().position().z;
    // The camera looks down +z: smaller z is nearer; among equals the newest (drawn last) wins.
    if (!best || z <= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best ? best->gameObject() : nullptr;
}

GameObject* EventSystem::PressedObject(int pointerId) {
  auto it = Presses().find(pointerId);
  return it == Presses().end() ? nullptr : it->second.target.Get();
}

bool EventSystem::IsDragging(int pointerId) {
  auto it = Presses().find(pointerId);
  return it != Presses().end() && it->second.dragging;
}

Graphic* EventSystem::RaycastUI(Vec2 screen) {
  Engine* e = Engine::Current();
  // Coordinates that are not finite hit nothing, so rectangle tests are not run on NaN.
  if (!e || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return nullptr;
  auto canvases = e->FindObjectsOfType<Canvas>();
  // The reverse of the drawing order: higher sortingOrder first, then the one that draws later.
  std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    // With equal sortingOrder, a canvas with drawSequence 7 is tried before one with 3, as it is
    // drawn over it.
    return a->drawSequence() > b->drawSequence();
  });
  for (Canvas* c : canvases)
    if (Graphic* g = HitNode(c->gameObject(), screen, true)) return g;
  return nullptr;
}

void EventSystem::Route(const PointerInput& ev) {
  if (!std::isfinite(ev.screen.x) || !std::isfinite(ev.screen.y)) return;
  auto& presses = Presses();
  PointerEvent pe;
  pe.pointerId = ev.id;
  pe.position = ev.screen;
  pe.worldPosition = ToWorld(ev.screen);

  switch (ev.kind) {
    case PointerInput::Kind::Down: {
      // A second down without a release ends the old press first. The record is erased before
      // Abandon runs the handlers, so they no longer see that pointer as pressed.
      if (auto old = presses.find(ev.id); old != presses.end()) {
        Press stale = old->second;
        presses.erase(old);
        Abandon(ev.id, stale, pe);
      }
      // Checked after the stale press is closed, so a lock stops new presses but does not leave an
      // old one without its up.
      if (lockCount > 0) return;
      Press p;
      p.pressPos = p.last = ev.screen;
      // Any graphic hit keeps the press from the world, even if HandlerOf finds nobody to take it
      // and the target stays null.
      if (Graphic* g = RaycastUI(ev.screen)) {
        p.ui = true;
        p.target = HandlerOf<IPointerHandler>(g->gameObject());
        p.dragTarget = HandlerOf<IDragHandler>(g->gameObject());
      } else if (GameObject* w = PickWorld(pe.worldPosition.xy())) {
        p.target = w;
      }
      // Pressing anywhere but on the focused text field ends its editing.
      if (auto* in = InputSystem::Get())
        if (Component* focus = in->textFocus(); focus && focus->gameObject() != p.target.Get()) in->ClearTextFocus();
      // Stored before the handlers run, so PressedObject already answers for this pointer inside
      // OnPointerDown. The calls below use the local p, not the map entry.
      presses[ev.id] = p;
      pe.pressPosition = ev.screen;
      if (GameObject* t = p.target.Get()) {
        pe.target = t;
        Deliver(t, [&](Component* c) { c->OnPointerDown(pe); });
      }
      if (GameObject* d = p.dragTarget.Get()) {
        pe.target = d;
        DeliverDrag(d, [&](IDragHandler* h) { h->OnInitializePotentialDrag(pe); });
      }
      break;
    }
    case PointerInput::Kind::Move: {
      auto it = presses.find(ev.id);
      if (it == presses.end()) return;
      Press& p = it->second;
      pe.pressPosition = p.pressPos;
      pe.delta = ev.screen - p.last;
      p.last = ev.screen;
      GameObject* drag = p.dragTarget.Get();
      // The distance is measured from the press, not from the last event. With a threshold of 10,
      // a press at (100, 100) moved to (106, 108) has gone exactly 10 pixels and begins the drag,
      // with a first delta of (6, 8).
      if (drag && !p.dragging &&
          (!WantsThreshold(drag) || Vec2::Distance(ev.screen, p.pressPos) >= dragThreshold)) {
        p.dragging = true;
        pe.dragging = true;
        pe.target = drag;
        // The delta of the first drag event covers the whole way from the press.
        pe.delta = ev.screen - p.pressPos;
        Handle<GameObject> keepDrag(drag);
        DeliverDrag(drag, [&](IDragHandler* h) { h->OnBeginDrag(pe); });
        GameObject* t = p.target.Get();
        if (t && t != drag) {
          // The drag takes the press over: the pressed widget lets go and will not click.
          PointerEvent up = pe;
          up.target = t;
          p.target.Reset();
          p.clickable = false;
          Deliver(t, [&](Component* c) { c->OnPointerUp(up); });
        }
        drag = keepDrag.Get();
        // Handlers may have released this pointer meanwhile (a Reset): look it up again.
        it = presses.find(ev.id);
        if (it == presses.end()) return;
      }
      Press& q = it->second;
      pe.dragging = q.dragging;
      if (q.dragging) {
        if (drag) {
          pe.target = drag;
          Deliver(drag, [&](Component* c) { c->OnDrag(pe); });
        }
      } else if (!drag) {
        if (GameObject* t = q.target.Get()) {
          pe.target = t;
          Deliver(t, [&](Component* c) { c->OnDrag(pe); });
        }
      }
      break;
    }
    case PointerInput::Kind::Up:
    case PointerInput::Kind::Cancel: {
      auto it = presses.find(ev.id);
      if (it == presses.end()) return;
      // Copied and erased before any callback, so handlers find the pointer released and may
      // change the press map without affecting the steps below.
      Press p = it->second;
      presses.erase(it);
      pe.pressPosition = p.pressPos;
      pe.delta = ev.screen - p.last;
      pe.dragging = p.dragging;
      if (GameObject* t = p.target.Get()) {
        pe.target = t;
        Handle<GameObject> keep(t);
        Deliver(t, [&](Component* c) { c->OnPointerUp(pe); });
        // Evaluated after OnPointerUp, so a target destroyed there, or a lock raised there,
        // suppresses the click. A cancel gives the up but never a click.
        bool click = keep && p.clickable && ev.kind == PointerInput::Kind::Up && lockCount <= 0;
        if (click) {
          bool over = false;
          if (p.ui) {
            Graphic* g = RaycastUI(ev.screen);
            // Compares handlers, not graphics: pressing a button's icon and releasing over its
            // label still clicks if both lead to the same object.
            over = g && HandlerOf<IPointerHandler>(g->gameObject()) == t;
          } else {
            // UI in front of the world hides it from the release too.
            over = !RaycastUI(ev.screen) && PickWorld(pe.worldPosition.xy()) == t;
          }
          if (over) Deliver(t, [&](Component* c) { c->OnPointerClick(pe); });
        }
      }
      // The drag ends last, after the up and a possible click, and also when the pointer was
      // cancelled.
      if (p.dragging)
        if (GameObject* d = p.dragTarget.Get()) {
          pe.target = d;
          DeliverDrag(d, [&](IDragHandler* h) { h->OnEndDrag(pe); });
        }
      break;
    }
  }
}

}  // namespace engine
