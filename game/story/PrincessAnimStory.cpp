/*
 * Drives the princess's clips on track 0 and her drawing order, with OnEnable resetting both, so a
 * caller that enables her must set a pose or order afterwards.
 */
#include "game/story/PrincessAnimStory.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Pool.h"

namespace game {

void PrincessAnimStory::Awake() {
  if (engine::SkeletonAnimation* a = anim.Get()) authoredOrder_ = a->sortingOrder;
  awake_ = true;
}

// A pooled princess starts every use idle and drawn as authored.
void PrincessAnimStory::OnEnable() {
  if (engine::SkeletonAnimation* a = anim.Get()) {
    // Until Awake has read the authored order, authoredOrder_ is only its initial 0 and must not
    // be written to the skeleton.
    if (awake_) a->sortingOrder = authoredOrder_;
    a->state().ClearTracks();
    a->state().SetAnimation(0, animIdle, true);
  }
}

void PrincessAnimStory::Watch() {
  if (engine::SkeletonAnimation* a = anim.Get()) {
    a->state().SetAnimation(0, animWatch, false);
    // Queued behind the watch clip, so she returns to a looping idle without a timer.
    a->state().AddAnimation(0, animIdle, true, 0);
  }
}

void PrincessAnimStory::Catched() {
  if (engine::SkeletonAnimation* a = anim.Get()) a->state().SetAnimation(0, animCatched, true);
}

void PrincessAnimStory::Puff() {
  if (!smoke.empty()) engine::Pool::Spawn(smoke, transform().position() + engine::Vec3{0, 0.4f, 0});
}

void PrincessAnimStory::SetSortingOrder(int order) {
  if (engine::SkeletonAnimation* a = anim.Get()) a->sortingOrder = order;
}

}  // namespace game
