/*
 * Lands the hero's blow and then frees the hero to act again. Attacking kills the opponent, shows
 * and sounds the hit and clears the meeting flag that blocks goals. It finishes through EndAttack,
 * which drops isAttacking.
 */
#include "game/characters/hero/HeroAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HitEffect.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/hero/HeroMove.h"
#include "game/characters/hero/NewHeroAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"

namespace game {

HeroBase* HeroAttack::Hero() {
  if (!heroBase) heroBase.Reset(GetComponent<HeroBase>());
  return heroBase.Get();
}

void HeroAttack::Initialize() {
  CharacterAttack::Initialize();
  listAttack.clear();
}

void HeroAttack::Attacking(CharacterBase* opponent) {
  if (!opponent) return;
  opponent->Die();
  HitEffect::PlayOn(slash, *this, *opponent);
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::SwordSlash, PlaySoundType::Override);
  if (HeroBase* h = Hero()) {
    h->isHitWithEnemy = false;
    // The meeting's StopMove switched this off; left off, a released hero would not walk ahead
    // after the kill.
    if (HeroMove* m = h->GetHeroMove()) m->enableMove = true;
  }
  EndAttack();
  attacking = false;
}

void HeroAttack::EndAttack() {
  HeroBase* h = Hero();
  // Once the level has ended, the win or lose clip must stay on.
  if (h && !h->isFinishGame)
    if (NewHeroAnimation* a = h->Animation()) a->PlayIdle(h->isEquipWeapon);
  isAttacking = false;
}

}  // namespace game
