/*
 * Plays the princess's clips by state name and, once she is rescued, adds an endless hop tween on
 * top of the win clip.
 */
#include "game/characters/princess/NewPrincessAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBase.h"

namespace game {

void NewPrincessAnimation::Play(const std::string& state) {
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void NewPrincessAnimation::PlayRescure() {
  Play(winAnim);
  // The hop loops forever, so a second call would stack another relative jump on it.
  if (hop_.IsActive()) return;
  const float height = CharacterBase::HopRoom(transform().position().xy(), kDrawnHeight, kHopHeight);
  hop_ = engine::Tweens::Jump(transform(), {0, 0, 0}, height, 1, kHopTime)
             .SetRelative()
             .SetLoops(-1)
             .SetDelay(engine::Random::Main().Range(0.0f, kMaxHopDelay));
}

}  // namespace game
