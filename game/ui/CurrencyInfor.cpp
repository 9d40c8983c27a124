/*
 * Keeps a coin counter in step with the stored balance. Enabling it shows the balance at once and
 * announces where coins should land; while it is active, CoinChanged events either set the number
 * directly or start a count-up that Update advances. The stored balance is the source of truth,
 * and the animated number is display only.
 */
#include "game/ui/CurrencyInfor.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

// hasAssign pairs this with OnDestroy: listeners are added once, and removed only if they were
// added.
void CurrencyInfor::Awake() {
  if (hasAssign) return;
  EventDispatcher::Instance().AddListener<EventKey::CoinChanged>(this, &CurrencyInfor::OnCoinChanged);
  if (RippleButton* b = btn.Get()) b->AddListener([this] { OnClick(); });
  // The badge promises a shop: without the shop's template there is none to open.
  if (engine::GameObject* p = plus.Get()) p->SetActive(p->activeSelf() && engine::Resources::Exists(kShopTemplate));
  hasAssign = true;
}

void CurrencyInfor::OnDestroy() {
  if (!hasAssign) return;
  EventDispatcher::Instance().RemoveListener<EventKey::CoinChanged>(this, &CurrencyInfor::OnCoinChanged);
  if (RippleButton* b = btn.Get()) b->RemoveAllListeners();
  hasAssign = false;
}

void CurrencyInfor::OnEnable() {
  // A count-up cut short by disabling is dropped here, and the current balance is shown instead.
  counting = false;
  CurrentValue = SaverData::Coin();
  Show(CurrentValue);
  engine::Vec2 at{0, 0};
  if (engine::GameObject* c = coinImg.Get())
    if (auto* rt = c->GetComponent<engine::RectTransform>()) at = rt->ScreenCenter();
  EventDispatcher::Instance().Dispatch(EventKey::PositionGetCoin(at));
}

void CurrencyInfor::OnCoinChanged(const EventKey::CoinChanged& e) {
  engine::GameObject* go = gameObject();
  // An inactive counter can skip the event because OnEnable reads the balance again.
  if (!go || !go->activeInHierarchy()) return;
  changedValue = e.Value;
  CurrentValue = SaverData::Coin();
  if (std::abs(e.Value) <= 1) {
    counting = false;
    Show(CurrentValue);
    return;
  }
  // The event carries the change, not the old balance, so the start is worked back: a balance of
  // 150 after a change of 50 counts from 100. A negative change counts down the same way.
  from = CurrentValue - e.Value;
  to = CurrentValue;
  elapsed = 0;
  counting = true;
  Show(from);
}

void CurrencyInfor::Update() {
  if (!counting) return;
  elapsed += engine::Time::unscaledDeltaTime();
  if (elapsed >= kCountTime) {
    counting = false;
    // The final number is read from the store, so the count ends on the real balance.
    Show(SaverData::Coin());
    return;
  }
  const float t = std::min(elapsed / kCountTime, 1.0f);
  // Halfway from 100 to 150, at 0.25 s, this shows 125; fractions are cut toward zero.
  Show(int(std::trunc(float(from) + float(to - from) * t)));
}

void CurrencyInfor::OnClick() {
  engine::GameObject* p = plus.Get();
  if (!p || !p->activeInHierarchy()) return;
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->ShowShop();
}

void CurrencyInfor::Show(int value) {
  shown = value;
  if (engine::Text* t = valueText.Get()) {
    t->term.clear();
    t->text = std::to_string(value);
  }
}

}  // namespace game
