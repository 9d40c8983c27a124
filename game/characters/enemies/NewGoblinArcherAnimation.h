#pragma once
// Plays the archer's clips. PlayAttack fires at once (the bullet leaves as the clip starts) and answers
// how long the shot takes.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class NewGoblinArcherAnimation : public engine::Component {
 public:
  static constexpr float kAttackTime = 1.1f;  // seconds of one shot, the attack clip's length

  engine::Handle<engine::Animator> skeletonAnim;  // template
  std::string attackAnim = "attack";
  std::string moveAnim = "move";
  bool isMoving = false;
  std::string idleAnim = "idle";
  std::string deadAnim = "dead";
  engine::Color colorDead{0.5f, 0.5f, 0.5f, 1};  // kept for authoring; not applied

  void PlayIdle() { Play(idleAnim); }
  void PlayMove() { Play(moveAnim); }
  void PlayDead() { Play(deadAnim); }
  float PlayAttack(const std::function<void()>& onAttack);

 private:
  void Play(const std::string& state);
};

}  // namespace game
