/*
 * Refreshes a heart widget from saved lives, countdown callbacks and dispatcher events. Enabling
 * draws the current state and subscribes; disabling takes the same subscriptions back, so a hidden
 * widget gets no ticks. Ticks, finished countdowns and the immune and update events try ShowImmune
 * first and fall back to UpdateUI when it declines, while the full-heart event goes straight to
 * its own display. The text under the heart goes through SetCountDown, so whichever step writes
 * last in a refresh decides what is seen.
 */
#include "game/ui/NormalLifeShower.h"

#include <cmath>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Constants.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {

using Tick = CountdownTimerUtility::TickCallback;
using Done = CountdownTimerUtility::CompleteCallback;

// Takes null, because several of the widgets are optional in the template.
void SetVisible(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void NormalLifeShower::Awake() {
  SetVisible(showTime.Get(), false);
  if (RippleButton* b = btnBonusLife.Get()) {
    // The listener holds a handle and looks it up on each press, so a press after this component
    // is gone does nothing.
    engine::Handle<NormalLifeShower> self(this);
    b->AddListener([self] {
      if (NormalLifeShower* s = self.Get()) s->OnBonusLife();
    });
  }
}

void NormalLifeShower::OnBonusLife() {
  // With unlimited lives there is nothing to offer, so the press is ignored.
  if (SaverData::UnlimitedHeart()) return;
  BonusLifePopup* popup = UIManagerSystem::Instance()->Show<BonusLifePopup>({}, ShowType::KeepCurrent);
  if (popup) popup->transform().SetAsLastSibling();
}

// Draws once before subscribing, so the widget is right without waiting for the first tick. Each
// subscription made here needs its counterpart in OnDisable.
void NormalLifeShower::OnEnable() {
  CountDownManager* countdowns = CountDownManager::Instance();
  const Tick tick(this, &NormalLifeShower::OnTick);
  const Done done(this, &NormalLifeShower::OnCountdownComplete);
  if (!ShowImmune()) UpdateUI();
  countdowns->AssignCount(CountDownKey::Normal_Heart, tick, done);
  // Immunity running out brings the count back without waiting for a heart tick.
  countdowns->AssignCount(CountDownKey::Count_Down_Immune, nullptr, done);
  auto& events = EventDispatcher::Instance();
  events.AddListener<EventKey::ImmuneHeart>(this, &NormalLifeShower::OnImmuneEvent);
  events.AddListener<EventKey::UpdateUIHeart>(this, &NormalLifeShower::OnImmuneEvent);
  events.AddListener<EventKey::FullHeart>(this, &NormalLifeShower::OnFullHeart);
}

void NormalLifeShower::OnDisable() {
  // Never makes a manager: this also runs while the game shuts down.
  CountDownManager* countdowns = CountDownManager::Registered();
  // Rebuilt from the same object and methods as in OnEnable, so they name the callbacks assigned
  // there. Changing one side means changing the other.
  const Tick tick(this, &NormalLifeShower::OnTick);
  const Done done(this, &NormalLifeShower::OnCountdownComplete);
  if (countdowns) {
    countdowns->UnAssignCount(CountDownKey::Normal_Heart, tick, done);
    countdowns->UnAssignCount(CountDownKey::Count_Down_Immune, nullptr, done);
  }
  auto& events = EventDispatcher::Instance();
  events.RemoveListener<EventKey::ImmuneHeart>(this, &NormalLifeShower::OnImmuneEvent);
  events.RemoveListener<EventKey::UpdateUIHeart>(this, &NormalLifeShower::OnImmuneEvent);
  events.RemoveListener<EventKey::FullHeart>(this, &NormalLifeShower::OnFullHeart);
}

// The infinity sign and the count exclude each other: one call shows one and hides the other.
void NormalLifeShower::ShowMain(bool isNormal) {
  SetVisible(imgInfinity.Get(), !isNormal);
  SetVisible(textCurrentLife.Get(), isNormal);
}

void NormalLifeShower::SetCountDown(const std::string& text) {
  if (engine::Text* t = textCountDown.Get()) {
    // The two words follow a language switch while they show; the clock is digits.
    t->term = text == "Full" || text == "Life" ? text : std::string();
    t->text = text;
  }
}

// The return value steers the callers: true means the unlimited look is complete and UpdateUI must
// not follow, as it would bring the count back. The count text is emptied here and filled again by
// UpdateUI once lives are limited.
bool NormalLifeShower::ShowImmune() {
  if (!SaverData::UnlimitedHeart()) return false;
  if (engine::Image* heart = imgMain.Get()) heart->greyScale = false;
  ShowMain(false);
  SetVisible(showTime.Get(), false);
  if (engine::Text* t = textCurrentLife.Get()) t->text.clear();
  SetCountDown(isHome ? std::string("Life") : std::string());
  return true;
}

void NormalLifeShower::OnImmuneEvent() {
  // Lives that stop being unlimited fall back to the count.
  if (!ShowImmune()) UpdateUI();
}

void NormalLifeShower::UpdateUI() {
  // Immunity with time left but without unlimited lives shows the infinity sign and leaves the
  // countdown text alone, so OnTick can still write the clock next to it.
  if (CountDownManager::Instance()->TimeImmune() > 0 && !SaverData::UnlimitedHeart()) {
    ShowMain(false);
    return;
  }
  ShowMain(true);
  const int heart = SaverData::Heart();
  if (engine::Text* t = textCurrentLife.Get()) t->text = std::to_string(heart);
  // Grey needs both the template's switch and no hearts left; one heart already restores the
  // colour.
  if (engine::Image* img = imgMain.Get()) img->greyScale = graymaterial && heart <= 0;
  SetCountDown(heart >= Constants::MaxLives ? "Full" : "");
}

void NormalLifeShower::OnFullHeart(const EventKey::FullHeart& e) { FullHeartDisplay(e.currentHeart); }

void NormalLifeShower::FullHeartDisplay(int currentHeart) {
  // A count below the maximum changes nothing here; the display stays as the last refresh left it.
  if (currentHeart < Constants::MaxLives) return;
  ShowMain(true);
  if (engine::Text* t = textCurrentLife.Get()) t->text = std::to_string(currentHeart);
  if (engine::Image* img = imgMain.Get()) img->greyScale = false;
  SetCountDown("Full");
}

void NormalLifeShower::OnTick(float time) {
  if (ShowImmune() || !textCountDown.Get()) return;
  // Runs before the clock is written because UpdateUI sets the countdown text itself and would
  // overwrite it. It is also why the home widget ends a tick with "Life" rather than "Full" when
  // hearts are at the maximum.
  UpdateUI();
  SetVisible(showTime.Get(), true);
  if (time >= 0 && SaverData::Heart() < Constants::MaxLives) {
    SetCountDown(Clock(time));
  } else if (isHome) {
    SetCountDown("Life");
  } else {
    SetCountDown(SaverData::Heart() >= Constants::MaxLives ? "Full" : "");
  }
}

std::string NormalLifeShower::Clock(float seconds) {
  // Fractions are cut off and NaN, infinite or negative times become 0 before the cast, which
  // would be undefined for values that don't fit. 184.7 gives 184 and "03:04"; 3725 gives
  // "1:02:05".
  const long secs = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
  char buf[32];
  if (secs >= 3600)
    std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
  else
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", secs / 60, secs % 60);
  return buf;
}

void NormalLifeShower::OnCountdownComplete() {
  if (!ShowImmune()) UpdateUI();
}

}  // namespace game
