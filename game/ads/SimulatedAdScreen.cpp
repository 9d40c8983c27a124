/*
 * Runs the placeholder's countdown and tells its owner when the time is up and when close is
 * pressed. Begin must supply the mode, duration and callbacks; Update then counts down, and
 * Refresh derives the text and the close button from the current state.
 */
#include "game/ads/SimulatedAdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

namespace game {

void SimulatedAdScreen::Awake() {
  if (engine::Button* b = closeButton.Get()) {
    engine::Handle<SimulatedAdScreen> self(this);
    b->AddListener([self] {
      if (SimulatedAdScreen* s = self.Get()) s->Close();
    });
  }
}

void SimulatedAdScreen::Begin(bool rewarded, float seconds, std::function<void()> onWatched,
                              std::function<void()> onClose) {
  rewarded_ = rewarded;
  remaining_ = std::max(0.0f, seconds);
  finished_ = false;
  onWatched_ = std::move(onWatched);
  onClose_ = std::move(onClose);
  if (engine::Text* t = caption.Get()) t->term = rewarded ? "Ad_Rewarded_Caption" : "Ad_Interstitial_Caption";
  Refresh();
  // A zero duration finishes here at once instead of on the next frame.
  if (remaining_ <= 0) Update();
}

bool SimulatedAdScreen::IsCloseVisible() const {
  engine::Button* b = closeButton.Get();
  return b && b->gameObject()->activeSelf();
}

std::string SimulatedAdScreen::CountdownText() const {
  engine::Text* t = countdown.Get();
  return t ? t->Displayed() : std::string();
}

void SimulatedAdScreen::Update() {
  if (finished_) return;
  // Real time: the game's clock is stopped behind the advertisement.
  remaining_ = std::max(0.0f, remaining_ - engine::Time::unscaledDeltaTime());
  if (remaining_ <= 0) {
    // Set before Refresh, which reads it to choose the final text and button state; it also stops
    // later updates from calling onWatched_ again.
    finished_ = true;
    Refresh();
    if (rewarded_ && onWatched_) onWatched_();
    return;
  }
  Refresh();
}

void SimulatedAdScreen::Refresh() {
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
  const std::string secs = std::to_string(static_cast<int>(std::ceil(remaining_)));
  if (engine::Text* t = countdown.Get()) {
    t->term.clear();
    if (rewarded_)
      t->text = finished_ ? engine::Localization::Get("Ad_Reward_Earned")
                          : engine::Localization::Format("Ad_Reward_In", secs);
    else
      t->text = finished_ ? std::string() : engine::Localization::Format("Ad_Close_In", secs);
  }
  if (engine::Button* b = closeButton.Get()) b->gameObject()->SetActive(rewarded_ || finished_);
}

void SimulatedAdScreen::Close() {
  if (!IsCloseVisible()) return;
  // A copy keeps the callable alive while it runs, since closing leads the network to destroy this
  // screen's object.
  auto cb = onClose_;
  if (cb) cb();
}

}  // namespace game
