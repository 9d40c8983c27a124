/*
 * Carries the princess to one of two ends, rescue or death. Both check and set preFinish before
 * doing anything else, so whichever comes first shuts out the other and any repeat. Sibling
 * components are looked up on first use and kept in handles, and a missing one just skips its
 * step.
 */
#include "game/characters/princess/PrincessBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/HitEffect.h"
#include "game/characters/princess/NewPrincessAnimation.h"
#include "game/characters/princess/PrincessAttack.h"
#include "game/characters/princess/PrincessHitbox.h"
#include "game/characters/princess/PrincessMove.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"

namespace game {

void PrincessBase::Initialize() {
  preFinish = false;
  CharacterBase::Initialize();
}

// The handle is tested on each call, so a lookup that found nothing is tried again next time.
PrincessAttack* PrincessBase::PAttack() {
  if (!princessAttack) princessAttack.Reset(gameObject()->GetComponent<PrincessAttack>());
  return princessAttack.Get();
}
PrincessMove* PrincessBase::PMove() {
  if (!princessMove) princessMove.Reset(gameObject()->GetComponent<PrincessMove>());
  return princessMove.Get();
}
PrincessHitbox* PrincessBase::PHitbox() {
  if (!princessHitbox) princessHitbox.Reset(gameObject()->GetComponent<PrincessHitbox>());
  return princessHitbox.Get();
}
// Unlike the other three, this one also searches the children.
NewPrincessAnimation* PrincessBase::Animation() {
  if (!princessAnimation) princessAnimation.Reset(gameObject()->GetComponentInChildren<NewPrincessAnimation>());
  return princessAnimation.Get();
}

// Leaves isDead false and reports nothing; only Die sends a Report.
void PrincessBase::Rescure() {
  if (isDead || preFinish) return;
  preFinish = true;
  if (NewPrincessAnimation* a = Animation()) a->PlayRescure();
  const engine::Vec3 p = transform().position();
  HitEffect::Play(heartParticle, {p.x, p.y + kHeartsUp, p.z}, gameObject());
  if (SoundManager* s = SoundManager::Instance())
    s->PlayAudioClip(AudioClipDefine::PrincessRescued, PlaySoundType::Override);
}

void PrincessBase::Die() {
  if (isFinishGame || preFinish) return;
  // Set before the calls below, so a Die or Rescure reached from them returns at once.
  preFinish = true;
  isDead = true;
  RemoveCollider();
  SpawnGhost();
  if (PrincessMove* m = PMove()) m->StopMove();
  if (NewPrincessAnimation* a = Animation()) a->PlayDead();
  ClearDeathPoseOfWalls();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::PrincessHurt, PlaySoundType::Override);
  Report(Condition::Princess, Interactive::Destroy);
}

void PrincessBase::EquipGold() { Logs::Log("Princess"); }

}  // namespace game
