#include "game/characters/enemies/MeleeEnemyAnimation.h"

#include "engine/anim/Animator.h"

namespace game {

void MeleeEnemyAnimation::Play(const std::string& state) {
  // No rig (a bare test object) just means nothing is drawn.
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void MeleeEnemyAnimation::PlayIdle() {
  isMoving = false;
  Play(idleAnim);
}

void MeleeEnemyAnimation::PlayMove() {
  if (isMoving) return;
  Play(moveAnim);
  isMoving = true;
}

void MeleeEnemyAnimation::PlayDead() { Play(deadAnim); }

void MeleeEnemyAnimation::PlayAttack(std::function<void()> attack) {
  onAttack = std::move(attack);
  Play(attackAnim);
}

}  // namespace game
