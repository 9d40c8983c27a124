/*
 * Routes what happens to the goblin: meetings go to its move and attack components, hazards to its
 * base. Each hazard asks Live() first, so after the level's end it has no effect. Meetings use
 * Golbin() instead and make no such test here.
 */
#include "game/characters/enemies/GolbinHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"

namespace game {

GolbinBase* GolbinHitbox::Golbin() {
  if (!golbinBase) golbinBase.Reset(gameObject()->GetComponent<GolbinBase>());
  return golbinBase.Get();
}

GolbinBase* GolbinHitbox::Live() {
  GolbinBase* g = Golbin();
  return g && !g->isFinishGame ? g : nullptr;
}

void GolbinHitbox::Communicate(CharacterHitbox* opponent) {
  GolbinBase* g = Golbin();
  CharacterBase* other = opponent ? opponent->Base() : nullptr;
  if (!g || !other) return;
  const CharacterType t = other->type;
  // This test precedes the stop, so a goblin that meets another goblin walks on, whereas a bug
  // would halt.
  if (t != CharacterType::Hero && t != CharacterType::Princess && t != CharacterType::Bug) return;
  // The stop must come before the attack: a won attack ends by enabling movement again, and
  // stopping afterwards would cancel that.
  if (GolbinMove* m = g->GMove()) m->StopMove();
  if (CharacterAttack* a = g->Attack()) a->Attack(other);
}

void GolbinHitbox::OnHit() {
  if (GolbinBase* g = Live()) g->Die();
}
void GolbinHitbox::OnPoison() {
  if (GolbinBase* g = Live()) g->Die();
}
void GolbinHitbox::OnBurn() {
  // Burning has its own death, DieMagma, in place of the plain Die.
  if (GolbinBase* g = Live()) g->DieMagma();
}
void GolbinHitbox::OnFreeze() {
  if (GolbinBase* g = Live()) g->OnFreeze();
}
void GolbinHitbox::OnExplosion(engine::Vec3 /*posBlast*/) {
  if (GolbinBase* g = Live()) g->Die();
}
void GolbinHitbox::OnClamp() {
  if (GolbinBase* g = Live()) g->Die();
}

void GolbinHitbox::OnTeleport(engine::Vec3 posEnd) {
  // The rigidbody, if present, is moved in x and y only.
  if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>())
    rb->SetPosition({posEnd.x, posEnd.y});
  else
    transform().SetPosition(posEnd);
}

}  // namespace game
