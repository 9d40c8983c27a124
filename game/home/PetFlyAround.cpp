/*
 * Swings the object between two local points by chaining tweens: the end of one leg flips state
 * and starts the next while running holds. Disabling kills the tween and returns the object,
 * unturned, to its rest position. SetRunning goes through OnDisable and OnEnable, so a change
 * shows at once on an active object.
 */
#include "game/home/PetFlyAround.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

bool PetFlyAround::facingRight() const { return std::fabs(transform().localEulerAngles().y) < 90.0f; }

void PetFlyAround::SetRunning(bool on) {
  running = on;
  if (!gameObject()->activeInHierarchy()) return;
  OnDisable();
  OnEnable();
}

void PetFlyAround::OnEnable() {
  // Taken on the first enable alone, so a later one cannot mistake a drifted position for rest.
  if (!hasRest_) {
    rest_ = transform().localPosition();
    hasRest_ = true;
  }
  if (!running) return;
  if (!anim) anim = engine::Handle<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
  if (engine::SkeletonAnimation* a = anim.Get(); a && a->valid()) {
    std::string clip = animMove;
    if (clip.empty()) clip = a->skeletonData()->FindAnimation("fly") ? "fly" : "idle";
    if (a->skeletonData()->FindAnimation(clip)) a->state().SetAnimation(0, clip, true);
  }
  state = 0;
  Leg();
}

void PetFlyAround::OnDisable() {
  move_.Kill();
  if (hasRest_) transform().SetLocalPosition(rest_);
  transform().SetLocalEulerAngles({0, 0, 0});
}

void PetFlyAround::Leg() {
  const bool right = state == 0;
  transform().SetLocalEulerAngles({0, right ? 0.0f : 180.0f, 0});
  move_ = engine::Tweens::LocalMove(transform(), right ? posRight : posLeft, kLegTime).SetEase(engine::Ease::InOutSine);
  // The callback holds a handle, so a component destroyed during the leg is skipped.
  engine::Handle<PetFlyAround> self(this);
  move_.OnComplete([self] {
    if (PetFlyAround* p = self.Get(); p && p->running) {
      p->state = 1 - p->state;
      p->Leg();
    }
  });
}

}  // namespace game
