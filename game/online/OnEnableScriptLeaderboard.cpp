/*
 * Runs stored callbacks as a panel shows, hides or finishes its animation. The delayed show action
 * is held in one tween handle, which hiding, destruction or a new showing cancels.
 */
#include "game/online/OnEnableScriptLeaderboard.h"

namespace game {

void OnEnableScriptLeaderboard::OnEnable() {
  pending_.Kill();
  engine::Handle<OnEnableScriptLeaderboard> self(this);
  pending_ = engine::Tweens::DelayedCall(DelayTime, [self] {
    // The callback is looked up when the delay ends, so it may be set or replaced after the panel
    // shows.
    if (OnEnableScriptLeaderboard* s = self.Get(); s && s->InvokeFunc) s->InvokeFunc();
  });
}

void OnEnableScriptLeaderboard::OnDisable() {
  // The delayed action belongs to the showing that just ended.
  pending_.Kill();
  if (InvokeDisFunc) InvokeDisFunc();
}

void OnEnableScriptLeaderboard::OnDestroy() { pending_.Kill(); }

void OnEnableScriptLeaderboard::OnCompleteScene() {
  if (OnAnimCompleteEvent) OnAnimCompleteEvent();
}

// Disables this component and destroys nothing.
void OnEnableScriptLeaderboard::DestroyObject() { SetEnabled(false); }

}  // namespace game
