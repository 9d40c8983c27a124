#include "game/ui/BonusLifePopup.h"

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
  for (RippleButton* b : {back.Get(), close.Get()}) {
    if (!b) continue;
    b->AddListener([self] {
      if (BonusLifePopup* s = self.Get()) s->Close();
    });
  }
  EventDispatcher::Instance().AddListener<EventKey::UpdateUIHeart>(this, &BonusLifePopup::UpdateHeartButton);
  // A heart asked for by reward type pays here too.
  admanager::RegisterRewardReceiver(admanager::kRewardLive, this, [self] {
    if (BonusLifePopup* s = self.Get()) s->RewardLive();
  });
}

void BonusLifePopup::OnDestroy() {
  EventDispatcher::Instance().RemoveListener<EventKey::UpdateUIHeart>(this, &BonusLifePopup::UpdateHeartButton);
  admanager::UnregisterRewardReceiver(admanager::kRewardLive, this);
  HeroPanel::OnDestroy();
}

void BonusLifePopup::Show(const PanelData& data, bool isDuplicated) {
  HeroPanel::Show(data, isDuplicated);
  SetTerm(header.Get(), "OUT OF LIFE");
  UpdateHeartButton();
  if (NoInternetPanel* n = noInternetPanel.Get()) n->Close();
  // The rows would otherwise wait for the next heart to show the count.
  for (LifeRemainInfor* row : gameObject()->GetComponentsInChildren<LifeRemainInfor>()) row->ShowNow();
  transform().SetAsLastSibling();
}

void BonusLifePopup::UpdateHeartButton() {
  if (RippleButton* b = watchAds.Get()) b->gameObject()->SetActive(SaverData::Heart() < Constants::MaxLives);
}

void BonusLifePopup::WatchAds() {
  // With ads removed the facade shows nothing and pays nothing; the popup stays as it is.
  if (VellBridge::IsRemoveAds()) return;
  engine::Handle<BonusLifePopup> self(this);
  NoInternetPanel* notice = noInternetPanel.Get();
  if (notice && !VellBridge::IsRewardAdsAvaialble()) {
    notice->Open(
        [self] {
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

void BonusLifePopup::RewardLive() {
  // Credited and saved now; only the thank-you waits, so closing the game in between keeps the heart.
  SaverData::SetHeart(SaverData::Heart() + 1);
  SaverData::SaveProgress("reward");
  Tracking::Instance().AdWatch("reward", 0, true);
  engine::Handle<BonusLifePopup> self(this);
  engine::Tweens::DelayedCall(kThanksDelay, [self] {
    if (BonusLifePopup* s = self.Get()) s->ShowThanks();
  });
}

void BonusLifePopup::ShowThanks() {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
  if (engine::GameObject* t = thanks.Get()) t->SetActive(true);
  SetTerm(header.Get(), "Message");
  SetTerm(message.Get(), "You receive a heart, let's play now");
  UpdateHeartButton();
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
  return t && t->activeSelf();
}

}  // namespace game
