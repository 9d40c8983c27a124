/*
 * Runs the coin shop popup between the catalogue, the offer cells and the ad reward. Enabling the
 * panel fills the cells; a tapped cell registers itself through SetPending, and the reward
 * callback bound in Awake pays that cell and forgets it. The balance text is polled each frame
 * instead of following an event.
 */
#include "game/ui/CoinShopPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/CoinShopData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/CoinShopOfferCell.h"
#include "game/ui/GetCoinEffect.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void CoinShopPanel::Awake() {
  admanager::RegisterRewardReceiver(admanager::kShopAddCoin, this, [this] { OnVideoReward(); });
}

void CoinShopPanel::Start() {
  if (RippleButton* b = btnBackButton.Get())
    b->AddListener([] {
      if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Hide<CoinShopPanel>();
    });
}

void CoinShopPanel::Show(const PanelData& data, bool isDuplicated) {
  HeroPanel::Show(data, isDuplicated);
  // Later coin flights land on this panel's icon, since the effect keeps the last point it was
  // told.
  if (engine::RectTransform* icon = coinIcon.Get())
    EventDispatcher::Instance().Dispatch(EventKey::PositionGetCoin(GetCoinEffect::CanvasPointOf(icon)));
}

void CoinShopPanel::OnEnable() { Refresh(); }

void CoinShopPanel::Update() {
  const int coin = SaverData::Coin();
  // shownCoin starts at -1, so the first update writes the text even for a balance of 0; after
  // that it is rebuilt only on a change.
  if (coin == shownCoin) return;
  shownCoin = coin;
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(coin);
}

void CoinShopPanel::Refresh() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  if (!registry) return;
  const CoinShopData& shop = registry->CoinShop();
  if (CoinShopOfferCell* top = containerAds.Get()) top->Show(shop.LayerOne());
  const std::vector<const CoinShopOffer*> offers = shop.VideoOffers();
  // Cells and offers pair up by index: with 4 cells and 3 offers, the fourth cell is hidden.
  // Offers beyond the last cell are not shown.
  for (size_t i = 0; i < showCoinPack.size(); ++i) {
    CoinShopOfferCell* cell = showCoinPack[i].Get();
    if (!cell) continue;
    const bool has = i < offers.size();
    cell->gameObject()->SetActive(has);
    if (has) cell->Show(*offers[i]);
  }
}

void CoinShopPanel::SetPending(CoinShopOfferCell* cell) { pending.Reset(cell); }

void CoinShopPanel::OnVideoReward() {
  CoinShopOfferCell* cell = pending.Get();
  // Cleared before paying, so a second reward without a new tap finds no cell and pays nothing.
  pending.Reset();
  if (!cell) {
    Logs::LogError("[CoinShop] a video reward with no offer tapped: nothing paid");
    return;
  }
  cell->AddCoin();
}

}  // namespace game
