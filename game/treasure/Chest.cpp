/*
 * Decides what a chest's contact means from the velocity saved at the start of the physics step: a
 * fall strikes what it lands on, and any other touch offers the chest to a taker or passes the
 * collision on. Opening and breaking are separate ends, each changing the layer. Breaking sets
 * isBroken, after which contacts are ignored.
 */
#include "game/treasure/Chest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Condition.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventKey.h"
#include "game/core/Interactive.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/level/GameTag.h"
#include "game/level/IEquipable.h"
#include "game/level/IHit.h"
#include "game/level/LevelLayers.h"

namespace game {

void Chest::Awake() {
  if (!rb2d) GetRef();
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

// Remembers the parent it starts under, so that it can return there after hanging from something
// else.
void Chest::Start() {
  engine::Transform* parent = transform().parent();
  oldParent = parent ? parent->gameObject() : nullptr;
}

void Chest::FixedUpdate() { stepVelocity_ = Velocity(); }

engine::Vec2 Chest::Velocity() const {
  engine::Rigidbody2D* rb = rb2d.Get();
  return rb ? rb->velocity() : engine::Vec2{0, 0};
}

bool Chest::IsDown(engine::Vec2 v) {
  // A chest nearly at rest has no meaningful direction, so slow jitter does not count as a fall.
  if (v.Length() < 0.1f) return false;
  float angle = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
  // atan2 gives -180 to 180 degrees, so negatives are shifted: (0, -5) gives -90, then 270, which
  // is down, while (3, -3) gives 315, which is not. The limits themselves are excluded.
  if (angle < 0) angle += 360.0f;
  return angle > 240.0f && angle < 300.0f;
}

bool Chest::IsDown() const { return IsDown(Velocity()); }

void Chest::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (isBroken || !c.collider) return;
  // The step that made this contact began with the chest moving at stepVelocity_.
  const engine::Vec2 v = stepVelocity_;
  const bool onPlayer = c.gameObject && c.gameObject->CompareTag(GameTag::Player);
  // A chest landing on the player skips this branch, so the hero can take it instead of being hit.
  // Any other landing sounds the impact, even when nothing there can be hit.
  if (IsDown(v) && !onPlayer && v.y < -0.01f) {
    if (IHit* hit = FindOnTouched<IHit>(c.collider)) hit->OnHit();
    if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::MetalImpact, PlaySoundType::Override);
    return;
  }
  if (IEquipable* taker = FindOnTouched<IEquipable>(c.collider)) {
    taker->EquipChest(this);
    return;
  }
  if (ICollision* other = FindOnTouched<ICollision>(c.collider))
    if (other != static_cast<ICollision*>(this)) other->OnCollision();
}

void Chest::OnTriggerExit2D(engine::Collider2D* other) {
  engine::Transform* parent = transform().parent();
  // Only leaving the collider of the object it currently hangs from counts; other triggers are
  // ignored.
  if (!other || !parent || other->gameObject() != parent->gameObject()) return;
  engine::GameObject* back = oldParent.Get();
  // The world pose is kept, so the chest does not jump. Without a first parent it goes to the top
  // of the scene.
  transform().SetParent(back ? &back->transform() : nullptr, true);
}

void Chest::OpenChest() {
  if (engine::Animator* a = anim.Get())
    a->Play(kOpenState);
  else
    Logs::LogWarning("[Chest] " + name() + " has no animator; it opens without the animation");
  gameObject()->SetLayer(LevelLayers::Character);
  transform().SetEulerAngles({0, 0, 0});
  // It opens where it stands: no spin left over from a fall, no tipping when the hero bumps it.
  if (engine::Rigidbody2D* b = rb2d.Get()) {
    b->SetAngularVelocity(0);
    b->SetFreezeRotation(true);
    const engine::Vec2 v = b->velocity();
    // Sideways and upward motion is removed but a fall goes on: a vertical speed of 2 becomes 0,
    // while -3 stays -3.
    b->SetVelocity({0, std::min(v.y, 0.0f)});
  }
}

void Chest::OnBurn() {
  Logs::Log("Chest Was Burn => Game Lose!");
  Break();
}

void Chest::Break() {
  if (isBroken) return;
  // Set before the event goes out, so a listener that breaks the chest again cannot report the
  // loss twice.
  isBroken = true;
  Logs::Log("Broken Chest");
  gameObject()->SetLayer(LevelLayers::Default);
  EventDispatcher::Instance().Dispatch(EventKey::EffectToObject(Condition::Chest, Interactive::Destroy));
}

}  // namespace game
