#pragma once
// The coin shop popup: a featured offer on top and the coin offers below, each taken by watching a
// rewarded video. The reward pays the offer that was tapped.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CoinShopOfferCell;
class RippleButton;

class CoinShopPanel : public HeroPanel {
 public:
  static constexpr float kReportDelay = 0.5f;  // real seconds between the reward and its report

  engine::Handle<RippleButton> btnBackButton;
  engine::Handle<CoinShopOfferCell> containerAds;
  std::vector<engine::Handle<CoinShopOfferCell>> showCoinPack;
  engine::Handle<engine::Text> coinText;  // the balance, shown while the shop is open
  engine::Handle<engine::RectTransform> coinIcon;  // coins earned here fly to it

  // Fills the cells from the shop catalogue; cells beyond the offers are hidden.
  void Refresh();
  // A video was asked for this cell's offer: its reward goes there.
  void SetPending(CoinShopOfferCell* cell);
  CoinShopOfferCell* Pending() const { return pending.Get(); }
  // The reward of the shop's video: pays the pending offer, once.
  void OnVideoReward();

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Handle<CoinShopOfferCell> pending;
  int shownCoin = -1;
};

}  // namespace game
