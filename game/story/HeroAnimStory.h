#pragma once
// The hero of the opening story: a rig with no level behaviour of its own. On its first frame it offers
// itself to the director (only while the player is at the first levels); the director then makes it look
// up at the boss and, when the boss strikes, fall in a puff of smoke.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class HeroAnimStory : public engine::Component {
 public:
  engine::Handle<engine::SkeletonAnimation> anim;
  engine::Handle<engine::Component> baseHero;  // optional: a level hero's behaviour, off during the story
  std::string smoke;                           // pooled effect template
  std::string animDie = "lose";
  std::string animLookup = "lookup";
  std::string animAngry = "angry";
  std::string animIdle = "idle";

  void Start() override;

  void StopBaseHero();
  // Idle on track 0 and the look up on track 1, once each.
  void LookUp();
  void Angry();
  // Smoke, back to the set-up pose, the look up cleared, the fall played once.
  void Die();
  bool IsDead() const { return dead_; }

 private:
  bool dead_ = false;
};

}  // namespace game
