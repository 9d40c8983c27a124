/*
 * Turns a meeting into an action: the hero stops first, whoever it met, then fights a goblin or
 * bug or rescues the princess.
 */
#include "game/characters/hero/HeroHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/hero/HeroMove.h"

namespace game {

HeroBase* HeroHitbox::Hero() {
  if (!heroBase) heroBase.Reset(GetComponent<HeroBase>());
  return heroBase.Get();
}

void HeroHitbox::Communicate(CharacterHitbox* opponent) {
  HeroBase* h = Hero();
  if (!h) return;
  if (HeroMove* m = h->GetHeroMove()) m->StopMove();
  CharacterBase* other = opponent ? opponent->Base() : nullptr;
  if (!other) return;
  if (other->type == CharacterType::Golbin || other->type == CharacterType::Bug) {
    // Raised before the attack starts because HeroAttack::Attacking lowers it; raised afterwards,
    // it could stay up and block later goals.
    h->isHitWithEnemy = true;
    if (CharacterAttack* a = h->Attack()) a->Attack(other);
  } else if (other->type == CharacterType::Princess) {
    h->Rescure();
  }
}

void HeroHitbox::OnTeleport(engine::Vec3 posEnd) { transform().SetPosition(posEnd); }

}  // namespace game
