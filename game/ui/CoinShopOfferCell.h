#pragma once
// One offer of the coin shop: picture, description, coins and the button that takes it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/CoinShopData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class CoinShopOfferCell : public engine::Component {
 public:
  engine::Handle<engine::Image> img;
  engine::Handle<engine::Text> description;  // its parent is the description's frame
  engine::Handle<engine::Text> value;        // the button label
  engine::Handle<engine::Text> amount;       // the coins of the offer
  engine::Handle<RippleButton> btn;
  CoinShopOffer offer;

  // The first cell started.
  static CoinShopOfferCell* Instance();

  void Show(const CoinShopOffer& record);
  // Take offer: a video offer asks for a rewarded video; its reward pays this cell's offer.
  void TakeOffer();
  // The reward: coins credited now, the flight and the report follow.
  void AddCoin();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
