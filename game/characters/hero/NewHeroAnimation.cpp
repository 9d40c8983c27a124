/*
 * Plays the hero's clips, shows or hides the sword, and announces when an ending has been seen.
 * The Play methods record the pose in anim, which PlayWin reads to avoid starting twice. Essential
 * clips go through PlayClip, while those a skin may lack go through PlayOptional. Deaths, defeat
 * and victory end in RaiseDone, which dispatches DoneAnimationHero after a fixed delay, not when
 * the clip finishes.
 */
#include "game/characters/hero/NewHeroAnimation.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"
#include "game/core/EventDispatcher.h"

namespace game {

void NewHeroAnimation::Awake() {
  if (!animator) animator.Reset(GetComponent<engine::Animator>());
}

// The object that delayed calls are tied to: the character above this component, or its own object
// when there is none.
engine::GameObject* NewHeroAnimation::Owner() const {
  if (CharacterBase* c = GetComponentInParent<CharacterBase>()) return c->gameObject();
  return gameObject();
}

void NewHeroAnimation::SetKnife(bool withSword) {
  if (engine::GameObject* k = knife.Get()) k->SetActive(withSword);
}

bool NewHeroAnimation::KnifeShown() const {
  engine::GameObject* k = knife.Get();
  return k && k->activeSelf();
}

void NewHeroAnimation::PlayClip(const std::string& state) {
  if (state.empty()) return;
  if (engine::Animator* a = animator.Get()) a->Play(state);
}

// Asks the controller for the state first. When it is missing the current clip simply runs on, but
// the caller's pose and timers proceed as usual.
void NewHeroAnimation::PlayOptional(const std::string& state) {
  engine::Animator* a = animator.Get();
  if (!a || state.empty()) return;
  const engine::AnimatorController* c = a->controller();
  if (c && c->FindState(state)) a->Play(state);
}

void NewHeroAnimation::Later(float seconds, std::function<void()> fn) {
  // Targeted at the hero: destroying it (a cleared or replayed level) cancels the call.
  engine::Tweens::DelayedCall(seconds, std::move(fn), true).SetTarget(Owner());
}

void NewHeroAnimation::RaiseDone(float seconds, bool isWin, bool isOld, bool withSword) {
  // The values are copied into the call, so the event describes the hero as it was when the ending
  // began.
  Later(seconds, [isWin, isOld, withSword] {
    EventDispatcher::Instance().Dispatch(EventKey::DoneAnimationHero(isWin, isOld, withSword));
  });
}

void NewHeroAnimation::PlayIdle(bool withSword) {
  SetKnife(withSword);
  anim = TypeAnim::Idle;
  PlayClip(idleAnim);
}

void NewHeroAnimation::PlayMove(bool withSword) {
  SetKnife(withSword);
  anim = TypeAnim::Move;
  PlayClip(moveAnim);
}

void NewHeroAnimation::PlayJump(bool withSword) {
  SetKnife(withSword);
  anim = TypeAnim::Jump;
  PlayOptional(withSword ? jumpSwordAnim : jumpAnim);
}

void NewHeroAnimation::PlayJumpEnd(bool withSword) {
  SetKnife(withSword);
  anim = TypeAnim::None;
  PlayOptional(withSword ? jumpEndSwordAnim : jumpEndAnim);
}

// Leaves anim as it was, so a PlayWin that follows is judged by the earlier pose.
void NewHeroAnimation::PlayRescure(bool withSword) {
  SetKnife(withSword);
  PlayOptional(withSword ? rescureSwordAnim : rescureAnim);
}

void NewHeroAnimation::PlayPickUpGold(std::function<void()> action) {
  anim = TypeAnim::PickUp;
  PlayOptional(pickUpGoldAnim);
  // Timed from now, whether or not the clip exists, so the win that follows the gold still comes.
  if (action) Later(kPickUpGoldDelay, std::move(action));
}

void NewHeroAnimation::PlayAttack(std::function<void()> onAttackDone) {
  anim = TypeAnim::Attack;
  PlayOptional(attackAnim);
  onAttack = std::move(onAttackDone);
  // Runs at once, as the clip starts, despite the parameter's name.
  if (onAttack) onAttack();
}

void NewHeroAnimation::PlayDead(bool withSword) {
  anim = TypeAnim::Lose;
  SetKnife(withSword);
  PlayClip(loseAnim);
  RaiseDone(kDeadDelay, false, false, withSword);
}

void NewHeroAnimation::PlayDeadMagma(bool withSword) {
  anim = TypeAnim::Lose;
  SetKnife(withSword);
  PlayClip(deadMagma);
  RaiseDone(kDeadMagmaDelay, false, false, withSword);
}

void NewHeroAnimation::PlayLose(bool withSword) {
  anim = TypeAnim::Lose;
  // The sword is hidden in defeat, yet the event below still carries whether the hero had one.
  SetKnife(false);
  PlayClip(loseAnim);
  RaiseDone(kLoseDelay, false, false, withSword);
}

void NewHeroAnimation::PlayWin(bool withSword) {
  // Victory can be asked for twice, by EndGame and by the delayed call after taking gold. The
  // second request would restart the hop and dispatch the event again.
  if (anim == TypeAnim::Win) return;
  SetKnife(withSword);
  anim = TypeAnim::Win;
  PlayOptional(withSword ? winSwordAnim : winAnim);
  // A hop in place, forever, starting at a random moment so heroes side by side do not hop in step.
  const float delay = engine::Random::Main().Range(0.0f, 1.0f);
  // The hop loops forever, so an older one must end first or both would write the position.
  hop_.Kill();
  // Local, so the hop follows the hero's body wherever it is.
  auto base = std::make_shared<engine::Vec3>(transform().localPosition());
  // Shared between the setter and OnStart, which refreshes both values once the random delay is
  // over, because the hero may have moved and the room above it may differ.
  auto height = std::make_shared<float>(kHopHeight);
  engine::Transform* t = &transform();
  hop_ = engine::Tweens::To([] { return 0.0f; },
                            [t, base, height](float e) {
                              // A parabola over e from 0 to 1: the factor 4e(1-e) is 0 at the
                              // start, 0.75 at e = 0.25, 1 at 0.5 and 0 again at the end, so each
                              // loop joins the next on the ground. The easing must stay linear to
                              // keep that arc.
                              t->SetLocalPosition({base->x, base->y + *height * 4 * e * (1 - e), base->z});
                            },
                            1.0f, kHopSeconds)
             .SetEase(engine::Ease::Linear)
             .SetLoops(-1, engine::LoopType::Restart)
             .SetDelay(delay)
             .SetUpdate(true)
             .SetTarget(gameObject())
             .OnStart([t, base, height] {
               *base = t->localPosition();
               *height = CharacterBase::HopRoom(t->position().xy(), kDrawnHeight, kHopHeight);
             });
  RaiseDone(kWinDelay, true, true, withSword);
}

}  // namespace game
