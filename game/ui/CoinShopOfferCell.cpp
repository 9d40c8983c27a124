/*
 * Shows one coin shop offer and pays it out when its video has been watched. Show stores the offer
 * and wires the button to TakeOffer, which names this cell as the panel's pending one and asks for
 * the video. The reward comes back through the panel to AddCoin, which starts the coin flight,
 * then credits and saves.
 */
#include "game/ui/CoinShopOfferCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/GetCoinEffect.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
engine::Handle<CoinShopOfferCell> g_first;
}

CoinShopOfferCell* CoinShopOfferCell::Instance() { return g_first.Get(); }

void CoinShopOfferCell::Start() {
  if (!g_first) g_first.Reset(this);
}

void CoinShopOfferCell::OnDestroy() {
  // Just the cell holding the role gives it up; the next cell to start after that takes it.
  if (g_first.Get() == this) g_first.Reset();
}

void CoinShopOfferCell::Show(const CoinShopOffer& record) {
  offer = record;
  if (engine::Image* i = img.Get()) i->sprite = record.Sprite();
  if (engine::Text* d = description.Get()) {
    const bool has = !record.Description().empty();
    if (has) d->term = record.Description();
    // An offer without a description hides the whole frame, so no empty box is left; a text
    // without a parent is hidden itself.
    engine::Transform* frame = d->transform().parent();
    (frame ? frame->gameObject() : d->gameObject())->SetActive(has);
  }
  if (engine::Text* v = value.Get()) v->term = "Shop_Buy";
  if (engine::Text* a = amount.Get()) a->text = std::to_string(record.ValueInt());
  if (RippleButton* b = btn.Get()) {
    // Refilling a cell would otherwise stack listeners, and one tap would ask for several videos.
    b->RemoveAllListeners();
    b->AddListener([this] { TakeOffer(); });
  }
}

void CoinShopOfferCell::TakeOffer() {
  if (!offer.IsVideo()) return;
  // Set before the request, so that the panel knows whom to pay however soon the reward arrives.
  if (auto* panel = GetComponentInParent<CoinShopPanel>()) panel->SetPending(this);
  admanager::ShowRewardedVideAdGeneric(admanager::kShopAddCoin);
}

void CoinShopOfferCell::AddCoin() {
  // The coins fly from the offer's picture.
  engine::Vec2 from = GetCoinEffect::CanvasPointOf(img ? img->GetComponent<engine::RectTransform>() : nullptr);
  EventDispatcher::Instance().Dispatch(EventKey::EffectGetCoin(from, offer.GetTypeCoinFly()));
  // Credited now: leaving the game before the coins land loses nothing.
  SaverData::SetCoin(SaverData::Coin() + offer.ValueInt());
  SaverData::SaveProgress("reward");
  // The delayed report captures nothing from the cell, so it still goes out if the shop is closed
  // meanwhile.
  engine::Tweens::DelayedCall(CoinShopPanel::kReportDelay,
                              [] { Tracking::Instance().AdWatch("reward_shop", 1, false); });
}

}  // namespace game
