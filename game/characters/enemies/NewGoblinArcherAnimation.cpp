#include "game/characters/enemies/NewGoblinArcherAnimation.h"

#include "engine/anim/Animator.h"

namespace game {

void NewGoblinArcherAnimation::Play(const std::string& state) {
  if (engine::Animator* a = skeletonAnim.Get(); a && !state.empty()) a->Play(state);
}

float NewGoblinArcherAnimation::PlayAttack(const std::function<void()>& onAttack) {
  if (onAttack) onAttack();
  // From the start even when the last shot's clip is still on.
  if (engine::Animator* a = skeletonAnim.Get(); a && !attackAnim.empty()) a->Play(attackAnim, 0.0f);
  return kAttackTime;
}

}  // namespace game
