/*
 * Turns what happens to the hero into state, animation and reports to the level. Three flags steer
 * it: isDead, preFinish once a goal is reached, and isFinishGame once the level ends; the entry
 * points test them first, so an early outcome blocks later ones. Movement is delegated to
 * HeroMove, priority to HeroAttack, and poses to NewHeroAnimation, which is told through
 * isEquipWeapon whether to show the sword. Start subscribes to the level's events and OnDestroy
 * undoes it.
 */
#include "game/characters/hero/HeroBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/hero/HeroAttack.h"
#include "game/characters/hero/HeroHitbox.h"
#include "game/characters/hero/HeroMove.h"
#include "game/characters/hero/NewHeroAnimation.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/level/LevelLayers.h"
#include "game/treasure/Chest.h"
#include "game/treasure/Weapon.h"

namespace game {

namespace {
void PlaySound(AudioClipDefine clip) {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(clip, PlaySoundType::Override);
}
}  // namespace

HeroAttack* HeroBase::GetHeroAttack() {
  if (!heroAttack) heroAttack.Reset(GetComponent<HeroAttack>());
  return heroAttack.Get();
}
HeroMove* HeroBase::GetHeroMove() {
  if (!heroMove) heroMove.Reset(GetComponent<HeroMove>());
  return heroMove.Get();
}
HeroHitbox* HeroBase::GetHeroHitbox() {
  if (!heroHitbox) heroHitbox.Reset(GetComponent<HeroHitbox>());
  return heroHitbox.Get();
}
// Unlike the other three, this component is searched for in the children too, and true asks for
// inactive ones as well.
NewHeroAnimation* HeroBase::Animation() {
  if (!heroAnimation) heroAnimation.Reset(GetComponentInChildren<NewHeroAnimation>(true));
  return heroAnimation.Get();
}

bool HeroBase::IsAttacking() {
  HeroAttack* a = GetHeroAttack();
  return a && a->isAttacking;
}

// ---- lifecycle ----

void HeroBase::Start() {
  // The flag keeps a repeated Start from adding the listeners twice, and tells OnDestroy whether
  // there is anything to remove.
  if (!subscribedHero_) {
    auto& d = EventDispatcher::Instance();
    d.AddListener<EventKey::MovePlayer>(this, &HeroBase::StartMove);
    d.AddListener<EventKey::ImmuneActive>(this, &HeroBase::ImmuneMove);
    subscribedHero_ = true;
  }
  layerDead = LevelLayers::Default;
  // Only a hero that starts armed gets kWeaponPriority here; EquipWeapon adds no priority itself.
  if (isEquipWeapon) {
    AddPriority(kWeaponPriority);
    if (NewHeroAnimation* a = Animation()) a->PlayIdle(true);
  }
}

void HeroBase::OnDestroy() {
  if (subscribedHero_) {
    auto& d = EventDispatcher::Instance();
    d.RemoveListener<EventKey::MovePlayer>(this, &HeroBase::StartMove);
    d.RemoveListener<EventKey::ImmuneActive>(this, &HeroBase::ImmuneMove);
    subscribedHero_ = false;
  }
  engine::Tweens::Kill(transform());
}

// Splits DirectionMove into two flags: 0 gives directionJumpDown false and jumpDownMoveLeft true,
// 1 gives true and true, 2 gives true and false. So jumpDownMoveLeft means something only while
// directionJumpDown is set.
void HeroBase::StartMove(const EventKey::MovePlayer& moveData) {
  directionJumpDown = moveData.DirectionMove != 0;
  jumpDownMoveLeft = moveData.DirectionMove < 2;
  if (HeroMove* m = GetHeroMove()) m->StartMove();
}

void HeroBase::ImmuneMove() {
  immuneActive = true;
  if (HeroMove* m = GetHeroMove()) m->StopMoveFollowCondition();
}

void HeroBase::ResetTarget() {
  whoTarget = nullptr;
  // In the middle of a blow the hero still counts as engaged, so isHitWithEnemy stays set and
  // goals remain refused.
  if (!IsAttacking()) isHitWithEnemy = false;
}

void HeroBase::EndGame(const EventKey::EndGame& result) {
  // A dead hero keeps its death pose and gets no win or lose animation. preFinish is not tested,
  // since a hero that reached its goal must still play the result.
  if (isFinishGame || isDead) return;
  isFinishGame = true;
  RemoveCollider();
  // The hero keeps standing where the level ended: it may still drop, never slide or tip.
  if (engine::Rigidbody2D* rb = GetComponent<engine::Rigidbody2D>())
    rb->SetConstraints(rb->constraints() | engine::RigidbodyConstraints2D::FreezePositionX |
                       engine::RigidbodyConstraints2D::FreezeRotation);
  if (NewHeroAnimation* a = Animation()) {
    if (result.isWin)
      a->PlayWin(isEquipWeapon);
    else
      a->PlayLose(isEquipWeapon);
  }
}

// ---- death ----

void HeroBase::Die() {
  // preFinish makes a hero that reached its goal immune to death, so one level cannot report both.
  if (isDead || preFinish || isFinishGame) return;
  SpawnGhost();
  GameOver();
  if (NewHeroAnimation* a = Animation()) a->PlayDead(isEquipWeapon);
  ClearDeathPoseOfWalls();
}

void HeroBase::DieMagma() {
  if (isDead || preFinish || isFinishGame) return;
  SpawnGhost();
  GameOver();
  if (NewHeroAnimation* a = Animation()) a->PlayDeadMagma(isEquipWeapon);
  ClearDeathPoseOfWalls();
}

// Shared by both deaths. It has no guard of its own, so callers must check the flags first, or the
// sound and the report would repeat.
void HeroBase::GameOver() {
  isDead = true;
  if (HeroMove* m = GetHeroMove()) m->StopMove();
  PlaySound(AudioClipDefine::PrinceDie);
  Report(Condition::Hero, Interactive::Destroy);
}

// ---- goals ----

void HeroBase::Rescure() {
  if (GoalRefused()) return;
  preFinish = true;
  if (HeroMove* m = GetHeroMove()) m->StopMove();
  if (NewHeroAnimation* a = Animation()) a->PlayRescure(isEquipWeapon);
  Report(Condition::Princess, Interactive::Rescure);
}

void HeroBase::EquipChest(Chest* chest) {
  if (GoalRefused()) return;
  if (chest) chest->OpenChest();
  // OpenChest tests the same refusal again and sets preFinish itself; setting it before this call
  // would make the goal refuse itself.
  OpenChest();
}

void HeroBase::OpenChest() {
  if (GoalRefused()) return;
  preFinish = true;
  if (HeroMove* m = GetHeroMove()) m->StopMove();
  if (NewHeroAnimation* a = Animation()) a->SetKnife(isEquipWeapon);
  Report(Condition::Chest, Interactive::Rescure);
}

void HeroBase::EquipGold() {
  // Stricter than GoalRefused: gold is also refused after the level ended and while something
  // still targets the hero.
  if (isFinishGame || isDead || isHitWithEnemy || whoTarget || preFinish) return;
  preFinish = true;
  if (NewHeroAnimation* a = Animation()) {
    // The callback runs after a delay, when the animation may be gone, so it holds a handle and
    // tests it. The sword state is copied now, as it was at the pick-up.
    engine::Handle<NewHeroAnimation> keep(a);
    const bool withSword = isEquipWeapon;
    a->PlayPickUpGold([keep, withSword] {
      if (NewHeroAnimation* anim = keep.Get()) anim->PlayWin(withSword);
    });
  }
  Report(Condition::Coin, Interactive::Rescure);
}

// Taking a sword is no goal: preFinish stays unset and the hero can act on. The old target is
// dropped and walking stopped.
void HeroBase::EquipWeapon(Weapon* weapon) {
  if (isDead || preFinish || isFinishGame) return;
  if (weapon) weapon->gameObject()->SetActive(false);
  isEquipWeapon = true;
  if (HeroMove* m = GetHeroMove()) m->StopMove();
  target.Reset();
  NewHeroAnimation* a = Animation();
  if (!a) return;
  a->PlayPickUp(nullptr);
  engine::Handle<HeroBase> self(this);
  engine::Tweens::DelayedCall(
      kPickUpSeconds,
      [self] {
        HeroBase* h = self.Get();
        // The world may have changed during the delay: a hero that died or began a blow keeps that
        // pose instead of being put back to idle.
        if (!h || h->isDead || h->IsAttacking()) return;
        if (NewHeroAnimation* anim = h->Animation()) anim->PlayIdle(true);
      },
      false)
      .SetTarget(gameObject());
}

void HeroBase::AddPriority(int point) {
  if (HeroAttack* a = GetHeroAttack()) a->AddPriority(point);
}

}  // namespace game
