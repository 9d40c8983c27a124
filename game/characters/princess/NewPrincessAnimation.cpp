/*
 * Plays the princess's clips through one null-checking helper and starts her rescue hop as a
 * relative, endlessly looping tween.
 */
#include "game/characters/princess/NewPrincessAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void NewPrincessAnimation::Play(const std::string& state) {
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state);
}

void NewPrincessAnimation::PlayRescure() {
  Play(winAnim);
  // A repeated call replays the clip but keeps the running hop, since a second relative jump would
  // move her on top of the first.
  if (hop_.IsActive()) return;
  hop_ = engine::Tweens::Jump(transform(), {0, 0, 0}, kHopHeight, 1, kHopTime)
             .SetRelative()
             .SetLoops(-1)
             .SetDelay(engine::Random::Main().Range(0.0f, kMaxHopDelay));
}

}  // namespace game
