#pragma once
// Clip playback shared by the walking enemies (goblin, bug): named clips through the rig's animator. A
// walk asked for every frame starts the clip only once (isMoving).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class MeleeEnemyAnimation : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // template
  std::string attackAnim = "attack";
  std::function<void()> onAttack;
  std::string moveAnim = "move";
  bool isMoving = false;
  std::string idleAnim = "idle";
  std::string deadAnim = "dead";
  engine::Color colorDead{0.5f, 0.5f, 0.5f, 1};  // kept for authoring; not applied

  void PlayIdle();
  void PlayMove();
  void StopMove() { isMoving = false; }
  void PlayDead();
  void PlayAttack(std::function<void()> attack);

 private:
  void Play(const std::string& state);
};

}  // namespace game
