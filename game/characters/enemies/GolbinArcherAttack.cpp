/*
 * Runs the archer's shooting as a loop between two states. Updating searches only in Detect; a
 * found target leads to SetStatusAttack, which starts both the attack clip and the WaitShot timer.
 * The clip's callback creates the bullet, while the timer alone leads back to Detect, so a skipped
 * shot does not stall the loop.
 */
#include "game/characters/enemies/GolbinArcherAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Pool.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/GolbinarcherBullet.h"
#include "game/characters/enemies/NewGoblinArcherAnimation.h"

namespace game {

GolbinArcherBase* GolbinArcherAttack::Archer() {
  if (!golbinArcherBase) golbinArcherBase.Reset(gameObject()->GetComponent<GolbinArcherBase>());
  return golbinArcherBase.Get();
}

void GolbinArcherAttack::Initialize() {
  CharacterAttack::Initialize();
  Archer();
  SetStatusDetect();
}

void GolbinArcherAttack::SetStatusDetect() {
  status = Status::Detect;
  if (GolbinArcherBase* a = Archer())
    if (NewGoblinArcherAnimation* anim = a->Animation()) anim->PlayIdle();
}

void GolbinArcherAttack::Updating() {
  if (status != Status::Detect) return;
  GolbinArcherBase* a = Archer();
  if (!a) return;
  a->FindTarget(false, true);
  if (a->target) SetStatusAttack();
}

// Compares x only: an archer at 3 with a target at 1 gives -1, and equal x gives 1. If the target
// is gone, the side the archer already faces is used.
float GolbinArcherAttack::SideOfTarget() {
  GolbinArcherBase* a = Archer();
  engine::Transform* t = a ? a->Target() : nullptr;
  if (!t) return a && a->Facing().x < 0 ? -1.0f : 1.0f;
  return t->position().x < a->transform().position().x ? -1.0f : 1.0f;
}

void GolbinArcherAttack::SetStatusAttack() {
  GolbinArcherBase* a = Archer();
  if (!a) return;
  // Leaving Detect stops Updating from searching, so no second shot starts during this one.
  status = Status::Attack;
  if (SideOfTarget() < 0)
    a->LookLeft();
  else
    a->LookRight();
  // This wait serves an archer without an animation, which fires at once; otherwise PlayAttack
  // returns the wait.
  float shot = NewGoblinArcherAnimation::kAttackTime;
  if (NewGoblinArcherAnimation* anim = a->Animation())
    shot = anim->PlayAttack([this] { OnCreateBullet(); });
  else
    OnCreateBullet();
  StartCoroutine(WaitShot(shot));
}

engine::Routine GolbinArcherAttack::WaitShot(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  GolbinArcherBase* a = Archer();
  // The archer may have died during the wait, and going back to Detect would play idle over its
  // death clip.
  if (a && !a->IsDead()) SetStatusDetect();
}

void GolbinArcherAttack::OnCreateBullet() {
  GolbinArcherBase* a = Archer();
  if (!a) return;
  if (bulletPrefab.empty()) {
    engine::Log::Warning("[GolbinArcherAttack] '" + gameObject()->name() + "' has no bullet; shot skipped");
    return;
  }
  engine::GameObject* from = pointSpawm.Get();
  const engine::Vec3 at = from ? from->transform().position() : transform().position();
  // Under the archer's parent, so clearing the level takes flying bullets with it.
  engine::GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  engine::GameObject* go = engine::Pool::Spawn(bulletPrefab, at, {}, parent);
  if (!go) return;
  GolbinarcherBullet* bullet = go->GetComponent<GolbinarcherBullet>();
  if (!bullet) {
    engine::Log::Warning("[GolbinArcherAttack] '" + bulletPrefab + "' is no bullet; shot skipped");
    engine::Pool::Recycle(go);
    return;
  }
  // The side is worked out again at release, so a target that crossed over during the clip is
  // still shot at.
  bullet->Initialized({SideOfTarget(), 0});
}

}  // namespace game
