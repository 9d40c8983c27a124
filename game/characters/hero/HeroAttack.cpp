#include "game/characters/hero/HeroAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"
#include "game/characters/CharacterBase.h"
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
  const engine::Vec3 at = opponent->transform().position() + kSlashOffset;
  opponent->Die();
  if (!slash.empty()) {
    // Beside the opponent in the level, so a cleared level takes the slash with it.
    engine::Transform* parent = transform().parent();
    if (engine::GameObject* fx = engine::Pool::Spawn(slash, at, {}, parent ? parent->gameObject() : nullptr)) {
      for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
      engine::Handle<engine::GameObject> keep(fx);
      engine::Tweens::DelayedCall(kSlashLife, [keep] {
        if (engine::GameObject* g = keep.Get()) engine::Pool::Recycle(g);
      }).SetTarget(fx);
    }
  }
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::SwordSlash, PlaySoundType::Override);
  if (HeroBase* h = Hero()) {
    h->isHitWithEnemy = false;
    if (HeroMove* m = h->GetHeroMove()) m->enableMove = true;
  }
  EndAttack();
  attacking = false;
}

void HeroAttack::EndAttack() {
  HeroBase* h = Hero();
  if (h && !h->isFinishGame)
    if (NewHeroAnimation* a = h->Animation()) a->PlayIdle(h->isEquipWeapon);
  isAttacking = false;
}

}  // namespace game
