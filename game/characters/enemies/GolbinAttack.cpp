#include "game/characters/enemies/GolbinAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/enemies/BlowEffect.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/enemies/NewGoblinAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"

namespace game {

GolbinBase* GolbinAttack::Golbin() {
  if (!golbinBase) golbinBase.Reset(gameObject()->GetComponent<GolbinBase>());
  return golbinBase.Get();
}

void GolbinAttack::Attacking(CharacterBase* opponent) {
  if (!opponent) return;
  opponent->Die();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::TrollAtack, PlaySoundType::Override);
  const engine::Vec3 p = opponent->transform().position();
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  BlowEffect::Play(efxSystem, {p.x, p.y + kBlowUp, p.z + kBlowDepth}, parent);
  GolbinBase* g = Golbin();
  if (g && !g->IsDead()) EndAttack();
}

void GolbinAttack::EndAttack() {
  CharacterAttack::EndAttack();
  GolbinBase* g = Golbin();
  if (!g) return;
  if (GolbinMove* m = g->GMove()) m->enableMove = true;
  if (NewGoblinAnimation* a = g->Animation()) a->PlayIdle();
  g->FindTarget(false, true);
}

}  // namespace game
