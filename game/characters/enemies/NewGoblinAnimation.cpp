#include "game/characters/enemies/NewGoblinAnimation.h"

#include "engine/anim/Animator.h"

namespace game {

void NewGoblinAnimation::Play(const std::string& state) {
  // No rig (a bare test object) just means nothing is drawn.
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void NewGoblinAnimation::PlayIdle() {
  isMoving = false;
  Play(idleAnim);
}

void NewGoblinAnimation::PlayMove() {
  if (isMoving) return;
  Play(moveAnim);
  isMoving = true;
}

void NewGoblinAnimation::PlayDead() { Play(deadAnim); }

void NewGoblinAnimation::PlayAttack(std::function<void()> attack) {
  onAttack = std::move(attack);
  Play(attackAnim);
}

}  // namespace game
