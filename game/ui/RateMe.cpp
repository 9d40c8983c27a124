/*
 * Runs one rating from offer to stored answer. Show resets the popup and wires the star picker; a
 * chosen star or the rate button leads to Rate, which swaps the body and sets wasRate; Hide then
 * merges that flag into the save. Both ways of closing end in Hide, so the answer is stored there
 * and not in Rate.
 */
#include "game/ui/RateMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/net/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/ui/RateMeStar.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
constexpr const char* kDefaultStore = "https://play.google.com/store/apps/details?id=";
void SetVisible(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RateMe::Awake() {
  HeroPanel::Awake();
  // An authored link wins; otherwise the store address is completed with this app's identifier.
  if (link.empty())
    link = engine::Settings::GetString("ads.urlPlayStore", kDefaultStore) + engine::Device::AppIdentifier();
  engine::Handle<RateMe> self(this);
  auto closer = [self] {
    if (RateMe* r = self.Get()) r->Close();
  };
  if (RippleButton* b = close.Get()) b->AddListener(closer);
  if (RippleButton* b = claim.Get()) b->AddListener(closer);
  if (RippleButton* b = rateButton.Get())
    b->AddListener([self] {
      if (RateMe* r = self.Get()) r->Rate();
    });
}

void RateMe::OnDestroy() { tapTween.Kill(); }

void RateMe::Show(const PanelData& data, bool isDuplicated) {
  HeroPanel::Show(data, isDuplicated);
  wasRate = false;
  SetVisible(main.Get(), true);
  SetVisible(thanks.Get(), false);
  if (engine::Text* t = txtTapToContinue.Get()) t->gameObject()->SetActive(false);
  if (RateMeStar* s = star.Get()) {
    engine::Handle<RateMe> self(this);
    s->actionSelected = [self] {
      if (RateMe* r = self.Get()) r->Rate();
    };
    // Index 4 is the fifth star, so pressing the rate button without touching the stars counts as
    // five.
    s->StartPosition(4);
  }
  // The saved value moves on by kOfferStep with each showing: 20 becomes 40, and 100 still becomes
  // 120. At 120 it stays put and wasRate is set instead.
  const int next = SaverData::LastTimeShowPopupRate();
  if (next <= kLastOffer)
    SaverData::SetLastTimeShowPopupRate(next + kOfferStep);
  else
    wasRate = true;  // offered often enough: closing counts as rated
}

void RateMe::Rate() {
  // One rating per showing: the thank-you body is up, the stars no longer count.
  if (thanks && thanks->activeSelf()) return;
  SetVisible(main.Get(), false);
  SetVisible(thanks.Get(), true);
  wasRate = true;
  // currentStar counts from 0, so index 2 is logged as "rate_3". With no picker the result is 5.
  const int stars = (star ? star->currentStar : 4) + 1;
  Tracking::Instance().LogEvent("rate_" + std::to_string(stars), {});
  // The first test short-circuits, so the browser is tried for five stars alone and the warning
  // means that attempt failed.
  if (stars == 5 && !engine::Browser::Open(link)) Logs::LogWarning("[RateMe] the store page was not opened");
  tapTween.Kill();
  engine::Handle<engine::Text> tap = txtTapToContinue;
  tapTween = engine::Tweens::DelayedCall(kTapToContinueDelay, [tap] {
               if (engine::Text* t = tap.Get()) t->gameObject()->SetActive(true);
             }).SetTarget(this);
}

void RateMe::Hide(const PanelData& data) {
  tapTween.Kill();
  // Merged with the saved flag, so closing a later offer unrated never clears an earlier rating.
  SaverData::SetWasRate(SaverData::WasRate() || wasRate);
  HeroPanel::Hide(data);
}

void RateMe::Close() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (ui && ui->Front() == this)
    ui->Hide<RateMe>();
  else
    Hide();
}

}  // namespace game
