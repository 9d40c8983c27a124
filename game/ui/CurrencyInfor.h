#pragma once
// The coin counter: shows the stored coins, counts up over half a second when a change of more than one
// coin arrives, tells the coin-flight effect where coins land, and opens the coin shop from its "+" badge.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class CurrencyInfor : public engine::Component {
 public:
  static constexpr float kCountTime = 0.5f;  // seconds of the count-up
  static constexpr const char* kShopTemplate = "Prefabs/UI/CoinShopPanel/CoinShopPanel";

  engine::Handle<engine::Text> valueText;
  engine::Handle<RippleButton> btn;
  engine::Handle<engine::GameObject> plus;     // the "+" badge: the shop opens only while it is shown
  engine::Handle<engine::GameObject> coinImg;  // where flying coins land
  int changedValue = 0;
  int CurrentValue = 0;
  bool hasAssign = false;

  // The number on screen now (during a count-up, the value counted so far).
  int ShownValue() const { return shown; }
  bool Counting() const { return counting; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnCoinChanged(const EventKey::CoinChanged& e);
  void OnClick();
  void Show(int value);

  bool counting = false;
  float elapsed = 0;
  int from = 0;
  int to = 0;
  int shown = 0;
};

}  // namespace game
