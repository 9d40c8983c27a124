#include "game/characters/enemies/NewBugAnimation.h"

#include "engine/anim/Animator.h"

namespace game {

void NewBugAnimation::Play(const std::string& state) {
  // No rig (a bare test object) just means nothing is drawn.
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void NewBugAnimation::PlayIdle() {
  isMoving = false;
  Play(idleAnim);
}

void NewBugAnimation::PlayMove() {
  if (isMoving) return;
  Play(moveAnim);
  isMoving = true;
}

void NewBugAnimation::PlayDead() { Play(deadAnim); }

void NewBugAnimation::PlayAttack(std::function<void()> attack) {
  onAttack = std::move(attack);
  Play(attackAnim);
}

}  // namespace game
