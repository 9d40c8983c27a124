/*
 * Runs the archer's one-time death, from ghost and collider removal through pose and sound to the
 * kill report and Destroy.
 */
#include "game/characters/enemies/GolbinArcherBase.h"

#include "engine/core/GameObject.h"
#include "game/characters/enemies/NewGoblinArcherAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"
#include "game/level/LevelLayers.h"

namespace game {

void GolbinArcherBase::Initialize() {
  layerDead = LevelLayers::TransparentFX;
  CharacterBase::Initialize();
}

NewGoblinArcherAnimation* GolbinArcherBase::Animation() {
  // A failed lookup is retried on the next call, so callers must accept null.
  if (!characterAnimation) characterAnimation.Reset(gameObject()->GetComponent<NewGoblinArcherAnimation>());
  return characterAnimation.Get();
}

void GolbinArcherBase::Die() {
  // Once isDead is set, a second hazard does nothing and the kill is reported once.
  if (isFinishGame || isDead) return;
  SpawnGhost();
  isDead = true;
  RemoveCollider();
  // For a character target this nulls whoTarget, even if another enemy has claimed it since.
  if (engine::GameObject* t = target.Get())
    if (IObjectTarget* old = t->GetComponent<IObjectTarget>()) old->ResetTarget();
  if (NewGoblinArcherAnimation* a = Animation()) a->PlayDead();
  ClearDeathPoseOfWalls();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::TrollDie, PlaySoundType::Override);
  Report(Condition::Enemy, Interactive::Destroy);
  Destroy();
}

}  // namespace game
