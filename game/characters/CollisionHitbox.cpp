/*
 * Turns each hazard into a reaction of the owning character: burning goes to DieMagma, freezing to
 * OnFreeze, the rest to Die. All of them pass through Live(), which gives null once the
 * character's game is over. Solid contacts go the other way, to the object touched.
 */
#include "game/characters/CollisionHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterHitbox.h"
#include "game/level/ObjectInGame.h"

namespace game {

// Tests only isFinishGame, not isDead, so a dead character can get Die again and its Die must cope
// with repeats.
CharacterBase* CollisionHitbox::Live() {
  CharacterHitbox* h = characterHitbox.Get();
  CharacterBase* base = h ? h->Base() : nullptr;
  return base && !base->isFinishGame ? base : nullptr;
}

void CollisionHitbox::OnHit() {
  if (CharacterBase* b = Live()) b->Die();
}
void CollisionHitbox::OnBurn() {
  if (CharacterBase* b = Live()) b->DieMagma();
}
void CollisionHitbox::OnFreeze() {
  if (CharacterBase* b = Live()) b->OnFreeze();
}
void CollisionHitbox::OnClamp() {
  if (CharacterBase* b = Live()) b->Die();
}
void CollisionHitbox::OnPoison() {
  if (CharacterBase* b = Live()) b->Die();
}
void CollisionHitbox::OnExplosion(engine::Vec3 /*posBlast*/) { OnExplosion(); }
void CollisionHitbox::OnExplosion() {
  if (CharacterBase* b = Live()) b->Die();
}

void CollisionHitbox::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.collider || c.collider->isTrigger()) return;
  ICollision* other = ObjectInGame::FindOnTouched<ICollision>(c.collider);
  // Compared as ICollision pointers, because with several bases the interface's address may differ
  // from the object's.
  if (other && other != static_cast<ICollision*>(this)) other->OnCollision();
}

}  // namespace game
