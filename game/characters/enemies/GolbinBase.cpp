/*
 * Carries a goblin's death and saved record, and hands out its sibling components. The getters
 * look each component up on first use and keep it in a handle, and callers test the result for
 * null because a goblin may lack one. Die runs the whole death in one pass, guarded by isDead,
 * while ToJsonData and LoadData extend the base record with the updateCheck flag held by
 * GolbinMove.
 */
#include "game/characters/enemies/GolbinBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/characters/enemies/GolbinAttack.h"
#include "game/characters/enemies/GolbinHitbox.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/enemies/NewGoblinAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"

namespace game {

void GolbinBase::Initialize() {
  layerDead = LevelLayers::TransparentFX;
  CharacterBase::Initialize();
}

GolbinAttack* GolbinBase::GAttack() {
  if (!golbinAttack) golbinAttack.Reset(gameObject()->GetComponent<GolbinAttack>());
  return golbinAttack.Get();
}
GolbinMove* GolbinBase::GMove() {
  if (!golbinMove) golbinMove.Reset(gameObject()->GetComponent<GolbinMove>());
  return golbinMove.Get();
}
GolbinHitbox* GolbinBase::GHitbox() {
  if (!golbinHitbox) golbinHitbox.Reset(gameObject()->GetComponent<GolbinHitbox>());
  return golbinHitbox.Get();
}
NewGoblinAnimation* GolbinBase::Animation() {
  if (!golbinAnimation) golbinAnimation.Reset(gameObject()->GetComponent<NewGoblinAnimation>());
  return golbinAnimation.Get();
}

void GolbinBase::Die() {
  if (isFinishGame || isDead) return;
  // Set before anything else, so a second Die reached from the steps below returns at once and
  // reports nothing twice.
  isDead = true;
  // Releases the opponent: a hero's ResetTarget clears whoTarget, which would otherwise keep
  // refusing gold.
  if (engine::GameObject* t = target.Get())
    if (IObjectTarget* old = t->GetComponent<IObjectTarget>()) old->ResetTarget();
  SpawnGhost();
  RemoveCollider();
  if (GolbinMove* m = GMove()) m->StopMove();
  if (NewGoblinAnimation* a = Animation()) a->PlayDead();
  ClearDeathPoseOfWalls();
  Report(Condition::Enemy, Interactive::Destroy);
  Destroy();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::TrollDie, PlaySoundType::Override);
}

JsonRecord GolbinBase::ToJsonData() {
  JsonRecord out = CharacterBase::ToJsonData();
  // A goblin without a GolbinMove still writes the flag, as off.
  GolbinMove* m = GMove();
  out[JsonDefined::UpdateCheck] = FlagText(m && m->updateCheck);
  return out;
}

void GolbinBase::LoadData(const JsonRecord& data) {
  CharacterBase::LoadData(data);
  if (GolbinMove* m = GMove()) m->updateCheck = GetFlag(data, JsonDefined::UpdateCheck);
}

}  // namespace game
