/*
 * Hands the sword to a character that touches its trigger, or strikes what it falls on. Each
 * physics step samples the body's velocity, and trigger enters are judged by that sample. Enters
 * and exits are counted per body, so one with several colliders is served on its first.
 */
#include "game/treasure/Weapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/IEquipable.h"
#include "game/level/IHit.h"

namespace game {

void Weapon::Awake() {
  if (!rb2d) GetRef();
}

void Weapon::FixedUpdate() {
  engine::Rigidbody2D* rb = rb2d.Get();
  stepVelocity_ = rb ? rb->velocity() : engine::Vec2{0, 0};
}

// Switched off (taken, burnt): its contacts end without exits reaching it.
void Weapon::OnDisable() { touching_.clear(); }

bool Weapon::Enter(engine::GameObject* body) {
  // Entries whose body no longer exists are dropped here, as no exit may ever come for them.
  std::erase_if(touching_, [](const Touch& t) { return !t.body; });
  for (Touch& t : touching_)
    if (t.body.Get() == body) return ++t.colliders == 1;
  touching_.push_back({engine::Handle<engine::GameObject>(body), 1});
  return true;
}

// With two colliders inside, the first exit lowers the count to 1 and keeps the entry; the second
// removes it, and the next enter serves the body again.
void Weapon::Leave(engine::GameObject* body) {
  for (Touch& t : touching_)
    if (t.body.Get() == body && t.colliders > 0) --t.colliders;
  std::erase_if(touching_, [](const Touch& t) { return !t.body || t.colliders == 0; });
}

void Weapon::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  if (!body) return;  // walls and floors
  if (!Enter(body->gameObject())) return;
  if (IEquipable* taker = FindOnTouched<IEquipable>(other)) {
    taker->AddPriority(attackPoint);
    taker->EquipWeapon(this);
    return;
  }
  // Judged by the motion the step began with, as the touch happened during it.
  if (stepVelocity_.y < -0.01f) {
    if (IHit* hit = FindOnTouched<IHit>(other)) hit->OnHit();
  } else if (ICollision* touched = FindOnTouched<ICollision>(other)) {
    if (touched != static_cast<ICollision*>(this)) touched->OnCollision();
  }
}

void Weapon::OnTriggerExit2D(engine::Collider2D* other) {
  engine::Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
  if (body) Leave(body->gameObject());
}

void Weapon::OnBurn() { gameObject()->SetActive(false); }

void Weapon::OnTeleport(engine::Vec3 posTele) {
  transform().SetPosition(posTele);
  if (engine::Rigidbody2D* rb = rb2d.Get()) rb->SetPosition(posTele.xy());
}

}  // namespace game
