/*
 * Moves an object between two pads at once and keeps it from bouncing back. An awake Teleport
 * passes an entry to TelePort, which puts the twin to sleep through Receive and then lets the
 * object move itself through ITeleport. The sleeping twin counts that object's colliders in and
 * out, and Wake reopens it when the count returns to zero.
 */
#include "game/hazards/TeleportManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "game/level/ITeleport.h"

namespace game {

engine::GameObject* TeleportManager::TeleportObjectOf(engine::Collider2D* c) {
  if (!c) return nullptr;
  // The search starts at the collider's own object and climbs, so the nearest ancestor with
  // ITeleport wins.
  for (engine::Transform* t = &c->gameObject()->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<ITeleport>()) return t->gameObject();
  return nullptr;
}

void TeleportManager::Awake() {
  auto pads = GetComponentsInChildren<Teleport>(true);
  if (!teleportA && pads.size() > 0) teleportA = pads[0];
  if (!teleportB && pads.size() > 1) teleportB = pads[1];
}

void TeleportManager::TelePort(Teleport* startPos, engine::Collider2D* objectTele) {
  TeleportTarget = objectTele;
  engine::GameObject* object = TeleportObjectOf(objectTele);
  if (!object) return;
  Teleport* other = startPos == teleportA.Get() ? teleportB.Get() : teleportA.Get();
  if (!other || other == startPos) return;
  // Its other colliders' entries on this pad, delivered with the first: it is on its way already.
  if (other->targetObject.Get() == object) return;
  // The twin must be asleep before the object arrives, or its entry there would send it straight
  // back.
  other->Receive(objectTele, object);
  object->GetComponent<ITeleport>()->OnTeleport(other->transform().position());
}

void Teleport::Receive(engine::Collider2D* from, engine::GameObject* object) {
  isActiveTele = false;
  target = from;
  targetObject = object;
  inside = 0;
  // Its colliders' entries on this pad come with the next steps; one that never lands here must not
  // leave the pad asleep for good.
  engine::Handle<Teleport> self(this);
  engine::Tweens::DelayedCall(kLandSeconds, [self] {
    if (Teleport* t = self.Get(); t && !t->isActiveTele && t->inside <= 0) t->Wake();
  }, false).SetTarget(gameObject());
}

void Teleport::Wake() {
  isActiveTele = true;
  target = nullptr;
  targetObject = nullptr;
  inside = 0;
}

void Teleport::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  if (!isActiveTele) {
    // A sleeping pad counts only the object it received; others are neither counted nor
    // teleported.
    if (targetObject && TeleportManager::TeleportObjectOf(other) == targetObject.Get()) ++inside;
    return;
  }
  if (auto* manager = GetComponentInParent<TeleportManager>()) manager->TelePort(this, other);
}

void Teleport::OnTriggerExit2D(engine::Collider2D* other) {
  if (isActiveTele || !other || !targetObject) return;
  if (TeleportManager::TeleportObjectOf(other) != targetObject.Get()) return;
  // With two colliders the count goes 1, 2 on arrival and 1, 0 on leaving, and the pad wakes at 0.
  if (--inside <= 0) Wake();
}

}  // namespace game
