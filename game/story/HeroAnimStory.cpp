/*
 * Plays the hero's part on two animation tracks, the idle or the fall on track 0 and the reactions
 * on track 1, until Die sets dead_ and later reactions are ignored.
 */
#include "game/story/HeroAnimStory.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Pool.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"

namespace game {

void HeroAnimStory::Start() {
  if (SaverData::Level() <= 1) EventDispatcher::Instance().Dispatch(EventKey::HeroStory(this));
}

void HeroAnimStory::StopBaseHero() {
  if (engine::Component* c = baseHero.Get()) c->SetEnabled(false);
}

void HeroAnimStory::LookUp() {
  engine::SkeletonAnimation* a = anim.Get();
  if (!a || dead_) return;
  a->state().SetAnimation(0, animIdle, false);
  a->state().SetAnimation(1, animLookup, false);
}

void HeroAnimStory::Angry() {
  engine::SkeletonAnimation* a = anim.Get();
  if (!a || dead_) return;
  a->state().SetAnimation(1, animAngry, false);
}

void HeroAnimStory::Die() {
  if (dead_) return;
  dead_ = true;
  if (!smoke.empty()) engine::Pool::Spawn(smoke, transform().position() + engine::Vec3{0, 0.4f, 0});
  engine::SkeletonAnimation* a = anim.Get();
  if (!a) return;
  a->SetToSetupPose();
  // Track 1 may still hold the look up or the angry clip, which would play over the fall on track
  // 0.
  a->state().ClearTrack(1);
  a->state().SetAnimation(0, animDie, false);
}

}  // namespace game
