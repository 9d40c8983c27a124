#pragma once
// What the player sees and hears for each action and outcome of a level, on top of what the action does:
// a pull's whoosh trail and knob pop, a blocked pin's wobble and dust, a cut rope's snap, a kill's white
// flash, stars and camera shake, and the win's confetti. Pure presentation: nothing here touches a body,
// a collider, an event or the shared random stream, so a level plays out exactly the same with it off.
//
// Effects are pooled templates under "ObjectIngame/Fx/" and go back to the pool on their own; sounds are
// bank sounds laid over the other effects (SoundManager::PlayLayered).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PullBar;

class FeedbackFx {
 public:
  // Off: every call below does nothing (tests compare a level played both ways).
  static bool enabled;

  static constexpr const char* kPinWhoosh = "ObjectIngame/Fx/PinWhoosh";
  static constexpr const char* kKnobPop = "ObjectIngame/Fx/KnobPop";
  static constexpr const char* kDustPuff = "ObjectIngame/Fx/DustPuff";
  static constexpr const char* kRopeSnap = "ObjectIngame/Fx/RopeSnap";
  static constexpr const char* kKillStars = "ObjectIngame/Fx/KillStars";
  static constexpr const char* kConfetti = "ObjectIngame/Fx/Confetti";

  static constexpr const char* kSoundPull = "pinWhoosh";
  static constexpr const char* kSoundBlocked = "pinThud";
  static constexpr const char* kSoundSnap = "ropeSnap";
  static constexpr const char* kSoundKill = "killHit";
  static constexpr const char* kSoundConfetti = "confettiPop";

  static constexpr float kFlashSeconds = 0.3f;     // white flash on a victim, fading
  static constexpr float kShakeStrength = 0.08f;   // world units
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kRecoil = 0.35f;          // how far each cut end springs back
  static constexpr float kRecoilSeconds = 0.3f;
  static constexpr float kWobbleDegrees = 5;       // a blocked pin's picture
  static constexpr float kWobbleSeconds = 0.3f;

  // A pin has started coming out.
  static void PinPulled(PullBar& pin);
  // A blocked pin's picture met the obstacle at `at` (world).
  static void PinBlocked(PullBar& pin, engine::Vec2 at);
  // A rope from `anchor` to `hung` (world) was cut at `at`; the effect goes under `parent`.
  static void RopeCut(engine::Vec2 anchor, engine::Vec2 hung, engine::Vec2 at, engine::GameObject* parent);
  // A character died: its pictures flash white, stars burst over it, the camera shakes.
  static void Killed(engine::Component& victim);
  // The level is won: confetti over the view, under the level root (a cleared level takes it).
  static void Won();

  // The bank sound of that name over the other effects; nothing when there is none.
  static void PlaySound(const std::string& name);
  // A pooled effect at a world point: its particles play, and it goes back to the pool `life` real
  // seconds later (or with its parent).
  static engine::GameObject* Spawn(const std::string& templatePath, engine::Vec3 at, engine::GameObject* parent,
                                   float life = kLife);
  static constexpr float kLife = 1.0f;
  static constexpr float kConfettiLife = 3.0f;
};

}  // namespace game
