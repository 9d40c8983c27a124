/*
 * Draws the heart icons from the saved heart count and writes the waiting time beside them. While
 * enabled it is attached to the Normal_Heart countdown, whose ticks rewrite the line and whose
 * completion redraws the icons. Awake has to see the icons untouched, because it keeps their
 * authored pictures as the empty look.
 */
#include "game/ui/LifeRemainInfor.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/Constants.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"
#include "game/ui/NormalLifeShower.h"

namespace game {

namespace {

using Tick = CountdownTimerUtility::TickCallback;
using Done = CountdownTimerUtility::CompleteCallback;

}  // namespace

void LifeRemainInfor::Awake() {
  emptySprites.clear();
  // A missing icon still adds an entry, so that index i means the same heart in both lists.
  for (const auto& h : hearts) emptySprites.push_back(h.Get() ? h.Get()->sprite : std::string());
}

void LifeRemainInfor::OnEnable() {
  CountDownManager* countdowns = CountDownManager::Instance();
  const Tick tick(this, &LifeRemainInfor::OnTick);
  const Done done(this, &LifeRemainInfor::OnCountdownComplete);
  countdowns->AssignCount(CountDownKey::Normal_Heart, tick, done);
}

void LifeRemainInfor::OnDisable() {
  // Never makes a manager: this also runs while the game shuts down.
  CountDownManager* countdowns = CountDownManager::Registered();
  // Names the same object and methods as OnEnable; the two pairs have to stay alike for the
  // removal to match.
  const Tick tick(this, &LifeRemainInfor::OnTick);
  const Done done(this, &LifeRemainInfor::OnCountdownComplete);
  if (countdowns) countdowns->UnAssignCount(CountDownKey::Normal_Heart, tick, done);
}

void LifeRemainInfor::UpdateUI() {
  liveCount = SaverData::Heart();
  for (size_t i = 0; i < hearts.size(); ++i) {
    engine::Image* icon = hearts[i].Get();
    if (!icon) continue;
    const int at = static_cast<int>(i);
    // With 2 hearts, icons 0 and 1 get the full picture and the rest their own empty one. Icons
    // from index MaxLives up are hidden on the next line.
    icon->sprite = at < liveCount ? remainHeart : (i < emptySprites.size() ? emptySprites[i] : std::string());
    icon->gameObject()->SetActive(at < Constants::MaxLives);
  }
  if (liveCount >= Constants::MaxLives)
    if (engine::Text* t = timeRemainText.Get()) t->text.clear();
}

std::string LifeRemainInfor::TimeLine(float time, int hearts) {
  if (time < 0 || hearts >= Constants::MaxLives) return {};
  // The same clock as the heart counter on the home.
  return "+1 " + engine::Localization::Get("in") + ": " + NormalLifeShower::Clock(time);
}

void LifeRemainInfor::OnTick(float time) {
  if (engine::Text* t = timeRemainText.Get()) {
    // The line is composed here, so no term may remain to replace it with a localised text.
    t->term.clear();
    t->text = TimeLine(time, SaverData::Heart());
  }
}

void LifeRemainInfor::ShowNow() {
  UpdateUI();
  OnTick(static_cast<float>(CountDownManager::Instance()->TimeRemainCountHeart()));
}

void LifeRemainInfor::OnCountdownComplete() { UpdateUI(); }

void LifeRemainInfor::OnApplicationPause(bool paused) {
  if (paused) return;
  // The records are read again on return; wait for that before counting.
  engine::Handle<LifeRemainInfor> self(this);
  // The handle turns the call into nothing if the row is destroyed within the 0.2 s.
  engine::Tweens::DelayedCall(0.2f, [self] {
    if (LifeRemainInfor* s = self.Get()) s->UpdateUI();
  });
}

}  // namespace game
