#pragma once
// The princess's clips, and her rescued hop: endless small jumps in place, started after a random delay
// so that a row of rescued characters does not hop in step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class Animator;
}

namespace game {

class NewPrincessAnimation : public engine::Component {
 public:
  static constexpr float kHopHeight = 1.0f;    // lower where the ceiling is close
  static constexpr float kDrawnHeight = 1.1f;  // feet to the top of the crown, with a little air
  static constexpr float kHopTime = 0.25f;   // seconds per hop
  static constexpr float kMaxHopDelay = 1.0f;

  engine::Handle<engine::Animator> animator;  // template
  std::string idleAnim = "idle";
  std::string loseAnim = "lose";
  std::string winAnim = "win";
  std::string rescureAnim = "rescue";

  void PlayIdle() { Play(idleAnim); }
  void PlayDead() { Play(loseAnim); }
  void PlayLose() { Play(loseAnim); }
  void PlayWin() {}
  void PlayRescure();

  bool IsHopping() const { return hop_.IsActive(); }

 private:
  void Play(const std::string& state);
  engine::TweenHandle hop_;
};

}  // namespace game
