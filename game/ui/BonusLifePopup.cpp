/*
 * Shows the heart count, pays one heart for a watched video and then thanks the player. Show takes
 * the optional continuation and ShowCount dresses the popup for none, some or all hearts. WatchAds
 * leads to RewardLive, which credits the heart and schedules ShowThanks; from then on BackPressed
 * may run the continuation. Heart events from the dispatcher keep the video button and the count
 * up to date in between, and OnDestroy undoes each registration made in Awake.
 */
#include "game/ui/BonusLifePopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/ads/VellBridge.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Constants.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/ui/LifeRemainInfor.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {

void SetTerm(engine::Text* t, const char* term) {
  if (t) t->term = term;
}

}  // namespace

void BonusLifePopup::Awake() {
  HeroPanel::Awake();
  if (!instance) instance = engine::Handle<BonusLifePopup>(this);
  engine::Handle<BonusLifePopup> self(this);
  if (RippleButton* b = watchAds.Get()) {
    b->AddListener([self] {
      if (BonusLifePopup* s = self.Get()) s->WatchAds();
    });
  }
  // Both buttons only close. fullOk is an optional part, so a missing one is skipped.
  for (RippleButton* b : {close.Get(), fullOk.Get()}) {
    if (!b) continue;
    b->AddListener([self] {
      if (BonusLifePopup* s = self.Get()) s->Close();
    });
  }
  if (RippleButton* b = back.Get())
    b->AddListener([self] {
      if (BonusLifePopup* s = self.Get()) s->BackPressed();
    });
  EventDispatcher::Instance().AddListener<EventKey::UpdateUIHeart>(this, &BonusLifePopup::UpdateHeartButton);
  EventDispatcher::Instance().AddListener<EventKey::FullHeart>(this, &BonusLifePopup::OnFullHeart);
  // A heart asked for by reward type pays here too.
  admanager::RegisterRewardReceiver(admanager::kRewardLive, this, [self] {
    if (BonusLifePopup* s = self.Get()) s->RewardLive();
  });
}

// The dispatcher was given this popup's bare pointer, so the listeners must go before the object
// does. Each removal has to name the same event and method as its registration in Awake.
void BonusLifePopup::OnDestroy() {
  EventDispatcher::Instance().RemoveListener<EventKey::UpdateUIHeart>(this, &BonusLifePopup::UpdateHeartButton);
  EventDispatcher::Instance().RemoveListener<EventKey::FullHeart>(this, &BonusLifePopup::OnFullHeart);
  admanager::UnregisterRewardReceiver(admanager::kRewardLive, this);
  HeroPanel::OnDestroy();
}

void BonusLifePopup::Show(const PanelData& data, bool isDuplicated) {
  HeroPanel::Show(data, isDuplicated);
  // The pointer form of any_cast answers null instead of throwing when the data is empty or of
  // another type. A plain showing therefore also clears a continuation left by an earlier one.
  const auto* go = std::any_cast<Continuation>(&data);
  onPlay = go ? go->play : nullptr;
  if (NoInternetPanel* n = noInternetPanel.Get()) n->Close();
  ShowCount();
  transform().SetAsLastSibling();
}

void BonusLifePopup::ShowCount() {
  const int hearts = SaverData::Heart();
  // At 0 hearts none is true and the broken heart shows; at MaxLives full is true and the note
  // replaces the hint. In between both are false.
  const bool none = hearts <= 0, full = hearts >= Constants::MaxLives;
  SetTerm(header.Get(), none ? "OUT OF LIFE" : "LIVES_TITLE");
  if (engine::GameObject* g = brokenHeart.Get()) g->SetActive(none);
  if (engine::GameObject* g = countHeart.Get()) g->SetActive(!none);
  if (engine::Text* t = countText.Get()) {
    t->term.clear();
    t->text = std::to_string(std::max(hearts, 0));
  }
  if (engine::GameObject* g = hint.Get()) g->SetActive(!full);
  if (engine::GameObject* g = fullNote.Get()) g->SetActive(full);
  UpdateHeartButton();
  // The rows would otherwise wait for the next heart to show the count.
  for (LifeRemainInfor* row : gameObject()->GetComponentsInChildren<LifeRemainInfor>()) row->ShowNow();
  // Written after the rows have refreshed, so that "Full" is what stays on the line.
  if (full)
    if (engine::Text* t = timeLine.Get()) t->term = "Full";
  if (engine::Text* t = backCaption.Get()) t->term = onPlay ? "Play" : "OK";
}

// While the thank-you is up, ShowCount would put the lives title back over "Heart_received"; a
// hidden popup catches up in its next Show.
void BonusLifePopup::OnFullHeart() {
  if (gameObject()->activeInHierarchy() && !ShowsThanks()) ShowCount();
}

void BonusLifePopup::UpdateHeartButton() {
  if (RippleButton* b = watchAds.Get()) b->gameObject()->SetActive(SaverData::Heart() < Constants::MaxLives);
}

void BonusLifePopup::WatchAds() {
  // With ads removed the facade shows nothing and pays nothing; the popup stays as it is.
  if (VellBridge::IsRemoveAds()) return;
  engine::Handle<BonusLifePopup> self(this);
  NoInternetPanel* notice = noInternetPanel.Get();
  // Availability is tested just when there is a notice to show; without one the video is requested
  // directly.
  if (notice && !VellBridge::IsRewardAdsAvaialble()) {
    notice->Open(
        [self] {
          // Retry: the notice closes and WatchAds starts over, so it opens again if there is still
          // no video.
          if (BonusLifePopup* s = self.Get()) {
            if (NoInternetPanel* n = s->noInternetPanel.Get()) n->Close();
            s->WatchAds();
          }
        },
        [self] {
          if (BonusLifePopup* s = self.Get())
            if (NoInternetPanel* n = s->noInternetPanel.Get()) n->Close();
        });
    return;
  }
  if (notice) notice->Close();
  VellBridge::ShowRewardedVideo(
      [self] {
        if (BonusLifePopup* s = self.Get()) s->RewardLive();
      },
      true);
}

// Reached from two sides: the video callback in WatchAds and the reward receiver registered in
// Awake.
void BonusLifePopup::RewardLive() {
  // Credited and saved now; only the thank-you waits, so closing the game in between keeps the heart.
  SaverData::SetHeart(SaverData::Heart() + 1);
  SaverData::SaveProgress("reward");
  Tracking::Instance().AdWatch("reward", 0, true);
  engine::Handle<BonusLifePopup> self(this);
  // The handle lets the popup be destroyed during the half second: the thank-you is then dropped,
  // while the heart is already saved.
  engine::Tweens::DelayedCall(kThanksDelay, [self] {
    if (BonusLifePopup* s = self.Get()) s->ShowThanks();
  });
}

void BonusLifePopup::ShowThanks() {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
  if (engine::GameObject* t = thanks.Get()) t->SetActive(true);
  // The title says what came, not only that there is a message.
  SetTerm(header.Get(), "Heart_received");
  SetTerm(message.Get(), "You receive a heart, let's play now");
  if (engine::Text* t = backCaption.Get()) t->term = onPlay ? "Play" : "OK";
  // The new heart may have been the last one missing, in which case the video button goes.
  UpdateHeartButton();
}

void BonusLifePopup::BackPressed() {
  // A heart won here goes on with what the player came for.
  std::function<void()> next = ShowsThanks() && SaverData::Heart() > 0 ? onPlay : nullptr;
  // The continuation is held in next and cleared here before anything else runs, so it is used at
  // most once. Closing comes first, then next, which may open this popup again with a new
  // continuation.
  onPlay = nullptr;
  Close();
  if (next) next();
}

void BonusLifePopup::Close() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (ui->Front() == this)
    ui->Hide<BonusLifePopup>();
  else
    Hide();
}

bool BonusLifePopup::ShowsThanks() const {
  engine::GameObject* t = thanks.Get();
  // Reads the body's own switch rather than whether it is visible on screen, so hiding the popup
  // does not change the answer.
  return t && t->activeSelf();
}

}  // namespace game
