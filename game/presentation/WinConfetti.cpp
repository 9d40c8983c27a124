/*
 * Listens for the end of a level while enabled and passes a win on to FeedbackFx; subscribed_
 * keeps repeated enables or disables from adding or removing the listener twice.
 */
#include "game/presentation/WinConfetti.h"

#include "game/core/EventDispatcher.h"
#include "game/presentation/FeedbackFx.h"

namespace game {

void WinConfetti::OnEnable() {
  if (subscribed_) return;
  EventDispatcher::Instance().AddListener<EventKey::EndGame>(this, &WinConfetti::OnEndGame);
  subscribed_ = true;
}

void WinConfetti::OnDisable() {
  if (!subscribed_) return;
  EventDispatcher::Instance().RemoveListener<EventKey::EndGame>(this, &WinConfetti::OnEndGame);
  subscribed_ = false;
}

void WinConfetti::OnEndGame(const EventKey::EndGame& e) {
  if (e.isWin) FeedbackFx::Won();
}

}  // namespace game
