#include "game/characters/enemies/BugAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/enemies/BlowEffect.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/NewBugAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"

namespace game {

BugBase* BugAttack::Bug() {
  if (!bugBase) bugBase.Reset(gameObject()->GetComponent<BugBase>());
  return bugBase.Get();
}

void BugAttack::Attacking(CharacterBase* opponent) {
  if (!opponent) return;
  opponent->Die();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::TrollAtack, PlaySoundType::Override);
  const engine::Vec3 p = opponent->transform().position();
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  BlowEffect::Play(efxSystem, {p.x, p.y + kBlowUp, p.z + kBlowDepth}, parent);
  BugBase* b = Bug();
  if (b && !b->IsDead()) EndAttack();
}

void BugAttack::EndAttack() {
  // Its walk stays off: the meeting's stop is final for a bug.
  CharacterAttack::EndAttack();
  if (BugBase* b = Bug())
    if (NewBugAnimation* a = b->Animation()) a->PlayIdle();
}

}  // namespace game
