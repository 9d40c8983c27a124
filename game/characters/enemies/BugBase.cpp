/*
 * Ties the bug's parts together: finds them on its own object at first use, runs its death, and
 * adds the walk's updateCheck flag to the saved record. Saving and loading both let CharacterBase
 * handle its share first.
 */
#include "game/characters/enemies/BugBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/characters/enemies/BugAttack.h"
#include "game/characters/enemies/BugHitbox.h"
#include "game/characters/enemies/BugMove.h"
#include "game/characters/enemies/NewBugAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"

namespace game {

// Set before the base initialization and over any layerDead from the template.
void BugBase::Initialize() {
  layerDead = LevelLayers::TransparentFX;
  CharacterBase::Initialize();
}

BugAttack* BugBase::BAttack() {
  if (!bugAttack) bugAttack.Reset(gameObject()->GetComponent<BugAttack>());
  return bugAttack.Get();
}
BugMove* BugBase::BMove() {
  if (!bugMove) bugMove.Reset(gameObject()->GetComponent<BugMove>());
  return bugMove.Get();
}
BugHitbox* BugBase::BHitbox() {
  if (!bugHitbox) bugHitbox.Reset(gameObject()->GetComponent<BugHitbox>());
  return bugHitbox.Get();
}
NewBugAnimation* BugBase::Animation() {
  if (!bugAnimation) bugAnimation.Reset(gameObject()->GetComponent<NewBugAnimation>());
  return bugAnimation.Get();
}

void BugBase::Die() {
  // Makes repeated hazards harmless: the flag is raised before the steps below, so the report and
  // sound happen once.
  if (isFinishGame || isDead) return;
  isDead = true;
  RemoveCollider();
  // Releases the target; for a character, ResetTarget clears whoTarget.
  if (engine::GameObject* t = target.Get())
    if (IObjectTarget* old = t->GetComponent<IObjectTarget>()) old->ResetTarget();
  if (BugMove* m = BMove()) m->StopMove();
  if (NewBugAnimation* a = Animation()) a->PlayDead();
  Report(Condition::Enemy, Interactive::Destroy);
  Destroy();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::BugDie, PlaySoundType::Override);
}

JsonRecord BugBase::ToJsonData() {
  JsonRecord out = CharacterBase::ToJsonData();
  BugMove* m = BMove();
  // Without a BugMove the flag is written as false, and loading skips it.
  out[JsonDefined::UpdateCheck] = FlagText(m && m->updateCheck);
  return out;
}

void BugBase::LoadData(const JsonRecord& data) {
  CharacterBase::LoadData(data);
  if (BugMove* m = BMove()) m->updateCheck = GetFlag(data, JsonDefined::UpdateCheck);
}

}  // namespace game
