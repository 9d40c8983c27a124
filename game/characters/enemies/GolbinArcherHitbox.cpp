/*
 * Turns each hazard into a call on the archer's base, then plays the death clip. Hit, poison,
 * explosion and clamp share Die, while burning and freezing have their own calls. The isFinishGame
 * test guards only the base call; ShowDead runs regardless. Teleports and physical contacts take
 * separate paths that leave the archer's life alone.
 */
#include "game/characters/enemies/GolbinArcherHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/NewGoblinArcherAnimation.h"
#include "game/level/ICollision.h"
#include "game/level/ObjectInGame.h"

namespace game {

void GolbinArcherHitbox::Initialize() { Archer(); }

GolbinArcherBase* GolbinArcherHitbox::Archer() {
  if (!golbinArcherBase) golbinArcherBase.Reset(gameObject()->GetComponent<GolbinArcherBase>());
  return golbinArcherBase.Get();
}

void GolbinArcherHitbox::ShowDead() {
  // After a normal Die this asks for the death clip a second time; after the level's end it is the
  // only request.
  if (GolbinArcherBase* a = Archer())
    if (NewGoblinArcherAnimation* anim = a->Animation()) anim->PlayDead();
}

void GolbinArcherHitbox::OnHit() {
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->Die();
  ShowDead();
}
void GolbinArcherHitbox::OnPoison() {
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->Die();
  ShowDead();
}
void GolbinArcherHitbox::OnBurn() {
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->DieMagma();
  ShowDead();
}
void GolbinArcherHitbox::OnFreeze() {
  // Freezing also ends in the death clip, through the ShowDead below.
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->OnFreeze();
  ShowDead();
}
void GolbinArcherHitbox::OnExplosion(engine::Vec3 /*posBlast*/) {
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->Die();
  ShowDead();
}
void GolbinArcherHitbox::OnClamp() {
  if (GolbinArcherBase* a = Archer(); a && !a->isFinishGame) a->Die();
  ShowDead();
}

void GolbinArcherHitbox::OnTeleport(engine::Vec3 posEnd) {
  // A rigidbody is moved through physics in x and y; the full position, z included, is used only
  // without one.
  if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>())
    rb->SetPosition({posEnd.x, posEnd.y});
  else
    transform().SetPosition(posEnd);
}

void GolbinArcherHitbox::OnCollisionEnter2D(const engine::Collision2D& c) {
  // Trigger colliders are passed over, so only solid contacts reach OnCollision.
  if (!c.collider || c.collider->isTrigger()) return;
  if (ICollision* other = ObjectInGame::FindOnTouched<ICollision>(c.collider)) other->OnCollision();
}

}  // namespace game
