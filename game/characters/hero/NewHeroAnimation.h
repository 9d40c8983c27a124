#pragma once
// The hero's look: the clips on its animator, the knife drawn in its hand and the end-of-level
// animations. The end animations tell the level they are over (DoneAnimationHero) through real-time
// calls that belong to the hero's object, so a level cleared or replayed meanwhile never gets a stale one.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class NewHeroAnimation : public engine::Component {
 public:
  enum class TypeAnim { None = 0, Idle = 1, Attack = 2, Move = 3, PickUp = 4, Jump = 5, Lose = 6, Win = 7 };

  static constexpr float kDeadDelay = 0.8f;
  static constexpr float kDeadMagmaDelay = 1.3f;
  static constexpr float kLoseDelay = 0.8f;
  static constexpr float kWinDelay = 1.23f;
  static constexpr float kPickUpGoldDelay = 2.0f;
  static constexpr float kHopHeight = 1.0f;   // lower where the ceiling is close
  static constexpr float kHopSeconds = 0.25f;
  static constexpr float kDrawnHeight = 1.15f;  // feet to the top of the plume, with a little air

  // Template.
  engine::Handle<engine::Animator> animator;
  std::string newControl;  // kept for authoring; the skin comes from HeroLoader
  engine::Handle<engine::GameObject> knife;
  std::string attackAnim;
  std::string attackEvent;
  std::string moveAnim = "move";
  std::string idleAnim = "idle";
  std::string pickUpAnim = "pickUp";
  std::string pickUpGoldAnim = "pickUp";
  std::string jumpAnim = "jump";
  std::string jumpEndAnim = "jumpEnd";
  std::string jumpSwordAnim = "jump";
  std::string jumpEndSwordAnim = "jumpEnd";
  std::string loseAnim = "lose";
  std::string loseAnimSword = "lose";
  std::string deadMagma = "deadMagma";
  std::string deadMagmaSword = "deadMagma";
  std::string loseTarget;
  std::string loseTargetIdle;
  std::string loseTargetSword;
  std::string loseTargetIdleSword;
  std::string winAnim = "win";
  std::string winSwordAnim = "win";
  std::string rescureAnim = "rescue";
  std::string rescureSwordAnim = "rescue";
  std::string animSkin;

  // State.
  TypeAnim anim = TypeAnim::None;
  std::function<void()> onAttack;

  void Awake() override;

  void SetKnife(bool withSword);
  void PlayIdle(bool withSword);
  void PlayMove(bool withSword);
  void PlayJump(bool withSword);
  void PlayJumpEnd(bool withSword);
  void PlayRescure(bool withSword);
  void PlayPickUp(std::function<void()> action) { PlayPickUpGold(std::move(action)); }
  // `action` runs kPickUpGoldDelay real seconds later, unless the hero's object is gone by then.
  void PlayPickUpGold(std::function<void()> action);
  void PlayAttack(std::function<void()> onAttackDone);
  void StopMove() { anim = TypeAnim::None; }
  void PlayDead(bool withSword);
  void PlayDeadMagma(bool withSword);
  void PlayLose(bool withSword);
  // Once only: a second call while the win runs changes nothing.
  void PlayWin(bool withSword);

  TypeAnim Anim() const { return anim; }
  bool KnifeShown() const;
  // The object the delayed calls belong to: the hero's root when found, else this object.
  engine::GameObject* Owner() const;

 private:
  // Plays a clip the controller may lack (presentation only): skipped quietly when it has no such state.
  void PlayOptional(const std::string& state);
  void PlayClip(const std::string& state);
  void Later(float seconds, std::function<void()> fn);
  void RaiseDone(float seconds, bool isWin, bool isOld, bool withSword);

  engine::TweenHandle hop_;
};

}  // namespace game
