/*
 * Decides each frame whether the hero may walk, and keeps its clips and its mass in step with
 * that. Updating first rules out states that forbid walking, then handles falling and landing,
 * then picks a reason to walk, and only then moves. StopMove clears enableMove; landing and a
 * finished kill set it again. The mass is worked out anew at each stop and each start from idle.
 */
#include "game/characters/hero/HeroMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/hero/NewHeroAnimation.h"
#include "game/level/GameTag.h"
#include "game/level/LevelLayers.h"
#include "game/level/ObjectType.h"

namespace game {

namespace {

constexpr float kGroundProbe = 10.0f;
constexpr engine::Vec2 kGroundBox{1, 0.1f};
constexpr float kFrontProbe = 4.0f;
constexpr engine::Vec2 kFrontBox{0.1f, 3};

bool IsAttacking(HeroBase* h) {
  CharacterAttack* a = h ? h->Attack() : nullptr;
  return a && a->isAttacking;
}

}  // namespace

HeroBase* HeroMove::Hero() {
  if (!heroBase) heroBase.Reset(GetComponent<HeroBase>());
  return heroBase.Get();
}

void HeroMove::Initialize() {
  isMoveFollowCondition = false;
  // Read before ChangeMass below overwrites the body's mass; ChangeMass also needs the layer mask
  // set first.
  if (engine::Rigidbody2D* rb = MyRigi()) startMass = rb->mass();
  layerCheckMass = LevelLayers::MaskOf(LevelLayers::Stone) | LevelLayers::MaskOf(LevelLayers::Rock);
  ChangeMass(false);
  enableMove = true;
}

void HeroMove::ChangeMass(bool ignorFace) {
  engine::Rigidbody2D* rb = MyRigi();
  if (!rb) return;
  const engine::Vec3 p = transform().position();
  const engine::Vec2 pos{p.x, p.y};

  float wanted = kHeavyMass;
  const engine::RaycastHit2D ground =
      engine::Physics2D::BoxCast(pos, kGroundBox, 0, {0, -1}, kGroundProbe, layerCheckMass);
  if (ground.collider) {
    engine::GameObject* g = ground.collider->gameObject();
    if (g->CompareTag(GameTag::Chest) || g->CompareTag(GameTag::Stone) || g->CompareTag(GameTag::BarBell)) wanted = startMass;
  }

  const engine::Vec3 up3 = transform().up();
  const engine::Vec3 r3 = transform().right();
  const engine::Vec2 facing{r3.x, r3.y};
  // Starts half a unit down and one unit behind, so a stone touching the hero is still swept.
  // Upright at (3, 2) with right as (1, 0), the box starts at (2, 1.5) and travels 4 units to x =
  // 6.
  const engine::Vec2 from{pos.x - 0.5f * up3.x - facing.x, pos.y - 0.5f * up3.y - facing.y};
  const bool stoneAhead =
      !engine::Physics2D::BoxCastAll(from, kFrontBox, 0, facing, kFrontProbe, layerCheckMass).empty();

  // A fade still running would go on pulling the mass to kLightMass after it is set here.
  massTween_.Kill();
  if (!stoneAhead || ignorFace) {
    rb->SetMass(wanted);
    return;
  }
  // Light enough to shove the stone along instead of stalling against it.
  engine::Handle<engine::Rigidbody2D> body(rb);
  // Fades from the current mass, not from wanted: from 10000 it passes about 5000 after 0.05 s and
  // reaches 1 at 0.1 s. The handle covers a body destroyed meanwhile.
  massTween_ = engine::Tweens::To([body] { return body ? body->mass() : kLightMass; },
                                  [body](float m) {
                                    if (engine::Rigidbody2D* b = body.Get()) b->SetMass(m);
                                  },
                                  kLightMass, kLightSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(gameObject());
}

void HeroMove::MoveFront() {
  CharacterMove::MoveFront();
  HeroBase* h = Hero();
  if (NewHeroAnimation* a = h ? h->Animation() : nullptr) a->PlayMove(h->isEquipWeapon);
}

void HeroMove::StopMove() {
  CharacterMove::StopMove();
  enableMove = false;
  ChangeMass(false);
  HeroBase* h = Hero();
  NewHeroAnimation* a = h ? h->Animation() : nullptr;
  if (!a) return;
  a->StopMove();
  // In a fight the attack clip must not be replaced by idle.
  if (!IsAttacking(h)) a->PlayIdle(h->isEquipWeapon);
}

void HeroMove::IJumpEnd() {
  isFreeDown = false;
  HeroBase* h = Hero();
  if (!h || IsAttacking(h) || h->isDead || h->isFinishGame) return;
  enableMove = true;
  if (NewHeroAnimation* a = h->Animation()) a->PlayIdle(h->isEquipWeapon);
  if (!isMoveFollowCondition) return;
  h->FindTarget(false, true);
  if (!h->target && h->directionJumpDown) {
    if (h->jumpDownMoveLeft)
      h->LookLeft();
    else
      h->LookRight();
  }
}

void HeroMove::Updating() {
  HeroBase* h = Hero();
  if (!h) return;
  if (h->isDead || h->isFinishGame || IsAttacking(h) || h->preFinish) {
    canMoveToward = false;
    return;
  }
  // isFreeDown limits the stop and the jump clip to the first frame of a fall; IJumpEnd resets it
  // on landing.
  if (IsFreeDrop() && !isFreeDown) {
    StopMove();
    isFreeDown = true;
    canMoveToward = false;
    if (NewHeroAnimation* a = h->Animation()) a->PlayJump(h->isEquipWeapon);
    return;
  }
  if (!IsFreeDrop() && isFreeDown) IJumpEnd();

  h->FindTarget(true, h->isEquipWeapon);
  IObjectTarget* t = h->target ? h->target->GetComponent<IObjectTarget>() : nullptr;
  // A released hero walks even without a target. Otherwise it needs one, and while whoTarget is
  // set only a sword will still draw it.
  if (isMoveFollowCondition && enableMove)
    canMoveToward = true;
  else if (!h->target)
    canMoveToward = false;
  else if (!h->whoTarget)
    canMoveToward = true;
  else
    canMoveToward = t && t->GetObjectType() == ObjectType::Sword;

  if (!canMoveToward) {
    // Plays idle only on the change to standing, not every frame.
    if (!isIdle)
      if (NewHeroAnimation* a = h->Animation()) a->PlayIdle(h->isEquipWeapon);
    isIdle = true;
    countMove = timeWait;
    return;
  }

  if (!enableMoveDelay) {
    // One pending call at a time, or each frame would add another. If the reason to walk is gone
    // when it fires, the flag stays off and the next try waits the full 0.2 s again.
    if (!tweenStartMove.IsActive()) {
      engine::Handle<HeroMove> self(this);
      tweenStartMove = engine::Tweens::DelayedCall(kStartDelay, [self] {
                         HeroMove* m = self.Get();
                         if (m && m->canMoveToward) m->enableMoveDelay = true;
                       }).SetTarget(gameObject());
    }
    return;
  }

  if (isIdle) {
    // The ground or a stone ahead may have changed since the last stop.
    ChangeMass(false);
    isIdle = false;
  }
  MoveToTarget();
}

}  // namespace game
