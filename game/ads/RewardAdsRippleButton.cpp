#include "game/ads/RewardAdsRippleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/VellBridge.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
bool VideoReady() { return VellBridge::IsRewardAdsAvaialble() && !VellBridge::IsRemoveAds(); }
}  // namespace

void RewardAdsRippleButton::Awake() {
  if (!button) button = engine::Handle<RippleButton>(gameObject()->GetComponent<RippleButton>());
  if (!button) {
    engine::Log::Warning("[RewardAdsRippleButton] no button on " + gameObject()->name() + ": nothing to switch");
    return;
  }
  Attach();
}

void RewardAdsRippleButton::Attach() {
  RippleButton* b = button.Get();
  if (!b) return;
  attachToken_ = std::make_shared<int>(0);
  engine::Handle<RewardAdsRippleButton> self(this);
  b->AddListener([self, token = attachToken_] {
    if (RewardAdsRippleButton* s = self.Get()) s->OnPressed();
  });
}

void RewardAdsRippleButton::OnPressed() {
  waiting_ = true;
  sawUsedUp_ = false;
  pressedAt_ = engine::Time::unscaledTime();
  Refresh();
}

bool RewardAdsRippleButton::ButtonActive() const {
  RippleButton* b = button.Get();
  return b && b->gameObject()->activeInHierarchy();
}

void RewardAdsRippleButton::SetEnable(bool interactable) {
  if (!ButtonActive()) return;
  switchedOn_ = interactable;
  if (interactable) waiting_ = false;
  Refresh();
}

void RewardAdsRippleButton::OnEnable() {
  // A panel opened again starts with a free button.
  waiting_ = false;
  switchedOn_ = true;
  Refresh();
}

bool RewardAdsRippleButton::WantsInteractable() const {
  if (!switchedOn_ || waiting_) return false;
  return !followAvailability || VideoReady();
}

void RewardAdsRippleButton::Refresh() {
  if (attachToken_ && attachToken_.use_count() == 1) Attach();
  if (waiting_) {
    const bool ready = VideoReady();
    if (!ready) {
      sawUsedUp_ = true;
    } else if (sawUsedUp_ || engine::Time::unscaledTime() - pressedAt_ >= kUnlockAfterSeconds) {
      // Either the next video has loaded after the one we asked for, or the press showed nothing.
      waiting_ = false;
    }
  }
  if (!ButtonActive()) return;
  if (RippleButton* b = button.Get()) b->interactable = WantsInteractable();
}

// Both passes, so a video that became ready during the frame is tappable on the next one.
void RewardAdsRippleButton::Update() { Refresh(); }
void RewardAdsRippleButton::LateUpdate() { Refresh(); }

}  // namespace game
