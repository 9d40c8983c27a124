/*
 * Restores lives and immunity from stored time and keeps both stored clocks in step with two
 * running countdowns. Setup works out the lives gained since the last stamp, then starts the
 * next-life countdown from what is left. While it runs, each tick writes the seconds left together
 * with a new stamp, and that pair is what the next restart or resume calculates from. At 0 a life
 * is added through the heart writer, which calls back here to start the next interval or to stop
 * when lives are full.
 */
#include "game/data/CountDownManager.h"

#include <algorithm>
#include <string>

#include "engine/platform/Device.h"
#include "game/core/Logs.h"
#include "game/data/Constants.h"
#include "game/data/LivesClock.h"
#include "game/data/LivesHooks.h"
#include "game/data/SaverData.h"

namespace game {

CountDownManager::CountDownManager() = default;
CountDownManager::~CountDownManager() = default;

void CountDownManager::OnAwake() { SetUp(); }

void CountDownManager::PreLoad() { SetUp(); }

void CountDownManager::SetUp() {
  if (setUp) return;
  // Set before the work below, so that the second of OnAwake and PreLoad, or a nested call,
  // returns at once.
  setUp = true;
  // The heart writer reaches this manager from now on.
  LivesHooks::ConnectHeartTimer();
  Get(CountDownKey::Normal_Heart);
  Get(CountDownKey::Count_Down_Immune);
  HeartCountDown(true);
  HeartImmuneCountDown(false);
}

CountdownTimerUtility& CountDownManager::Get(CountDownKey key) {
  // The first use of a key leaves an empty slot, which is filled here; later calls return the same
  // timer.
  auto& slot = countdownTimer[key];
  if (!slot) slot = std::make_unique<CountdownTimerUtility>(this);
  return *slot;
}

void CountDownManager::OnEnable() {
  auto& heart = Get(CountDownKey::Normal_Heart);
  const CountdownTimerUtility::TickCallback remaining(this, &CountDownManager::TimeRemaining);
  if (!heart.HasTick(remaining)) heart.AssignOnTick(remaining);
  const CountdownTimerUtility::CompleteCallback bonus(this, &CountDownManager::BonusHeart);
  // Assigning does not filter duplicates, and a second copy of this callback would add two lives
  // per interval.
  if (!heart.HasComplete(bonus)) heart.AssignOnComplete(bonus);
  auto& immune = Get(CountDownKey::Count_Down_Immune);
  const CountdownTimerUtility::TickCallback immuning(this, &CountDownManager::TimeImmuning);
  if (!immune.HasTick(immuning)) immune.AssignOnTick(immuning);
}

void CountDownManager::OnDisable() {
  auto& heart = Get(CountDownKey::Normal_Heart);
  heart.UnAssignOnTick({this, &CountDownManager::TimeRemaining});
  heart.UnAssignComplete({this, &CountDownManager::BonusHeart});
  Get(CountDownKey::Count_Down_Immune).UnAssignOnTick({this, &CountDownManager::TimeImmuning});
}

void CountDownManager::StartHeart(int64_t time, bool force) {
  auto& heart = Get(CountDownKey::Normal_Heart);
  const CountdownTimerUtility::TickCallback remaining(this, &CountDownManager::TimeRemaining);
  // Finish drops the tick callbacks but keeps the completion ones, so after lives were full the
  // tick has to be attached again here.
  if (!heart.HasTick(remaining)) heart.AssignOnTick(remaining);
  if (heart.StartCountDown(time, 1, force)) {
    // Without this a close before the first tick would leave an older `reh` beside a newer countdown.
    SaverData::SetTimeRemainHeart(time);
    SaverData::SetUpdateHeartTime(LivesClock::Now());
  }
}

void CountDownManager::StartCountDown() { StartHeart(Constants::TimePerHeartAfterEffect(), false); }

void CountDownManager::RemoveCountDown() { Get(CountDownKey::Normal_Heart).Finish(false); }

void CountDownManager::HeartCountDown(bool forceStart) {
  const int64_t stamp = SaverData::UpdateHeartTime();
  // Time is counted on the lives clock, which never runs back behind a stamp it gave.
  LivesClock::Raise(stamp);
  const int64_t now = LivesClock::Now();
  if (SaverData::Heart() >= Constants::maxLives) {
    // Moving the stamp along while lives are full keeps that time from counting towards a life
    // lost later.
    SaverData::SetUpdateHeartTime(now);
    return;
  }
  const int64_t f = Constants::TimePerHeartAfterEffect();
  const int64_t r = SaverData::TimeRemainHeart();
  const int64_t device = engine::Device::UnixTimeSeconds();
  if (stamp > 0 && device < stamp) {
    // The clock went back: nothing is gained, and the stamp keeps its time, so putting the clock right
    // again later gives no lives for the gap either. Regeneration goes on from what was left.
    Logs::LogWarning("[CountDownManager] clock is " + std::to_string(stamp - device) +
                     " s behind the last heart stamp; counting on from the stamp");
    // The stored rest can be 0, or longer than the interval after a change of pet, hence the clamp
    // to 1..f.
    StartHeart(std::clamp<int64_t>(r, 1, f), true);
    return;
  }
  const int64_t elapsed = now - stamp - 1;
  if (elapsed < 1) {
    // Back within a second: the countdown goes on; a fresh start still needs one ticking.
    if (!Get(CountDownKey::Normal_Heart).StillCountDown()) StartHeart(std::clamp<int64_t>(r, 1, f), forceStart);
    return;
  }
  int64_t gained = 0, remaining = 0;
  if (elapsed < r) {
    remaining = r - elapsed;
  } else {
    // The first life costs the rest r, each further one a full f. With r = 100, f = 900 and
    // elapsed = 1300: k = 1, so 2 lives are gained and 1800 - 1200 = 600 seconds remain.
    const int64_t k = (elapsed - r) / f;
    gained = k + 1;
    remaining = (k + 1) * f - (elapsed - r);
  }
  if (gained > 0) {
    const int64_t lives = std::min<int64_t>(int64_t(SaverData::Heart()) + gained, Constants::maxLives);
    SaverData::SetHeart(int(lives));
  }
  // Checked again because SetHeart may just have filled the lives. With forceStart, the remainder
  // replaces a full interval that the heart writer may have started meanwhile.
  if (SaverData::Heart() < Constants::maxLives)
    StartHeart(remaining, forceStart);
  else
    RemoveCountDown();
}

void CountDownManager::HeartImmuneCountDown(bool force) {
  const int64_t thi = SaverData::TimeImmune();
  if (thi > 0) Get(CountDownKey::Count_Down_Immune).StartCountDown(thi, 1, force);
}

void CountDownManager::OnResumeFromBackground() {
  // Forced, so the stored values replace those of countdowns still running.
  HeartCountDown(true);
  HeartImmuneCountDown(true);
}

void CountDownManager::AssignCount(CountDownKey key, const CountdownTimerUtility::TickCallback& onTick,
                                   const CountdownTimerUtility::CompleteCallback& onComplete) {
  // Adding twice means being called twice. Tick listeners on the heart countdown are lost whenever
  // RemoveCountDown runs and must then be added again.
  auto& c = Get(key);
  c.AssignOnTick(onTick);
  c.AssignOnComplete(onComplete);
}

void CountDownManager::UnAssignCount(CountDownKey key, const CountdownTimerUtility::TickCallback& onTick,
                                     const CountdownTimerUtility::CompleteCallback& onComplete) {
  auto& c = Get(key);
  c.UnAssignOnTick(onTick);
  c.UnAssignComplete(onComplete);
}

int64_t CountDownManager::TimeRemainCountHeart() { return Get(CountDownKey::Normal_Heart).TimeRemain(); }

int64_t CountDownManager::TimeImmune() { return Get(CountDownKey::Count_Down_Immune).TimeRemain(); }

// Runs when the countdown is exactly 0, which is no longer above 0, so the unforced StartCountDown
// is accepted.
void CountDownManager::BonusHeart() { SaverData::SetHeart(SaverData::Heart() + 1); }

void CountDownManager::TimeRemaining(float t) {
  SaverData::SetTimeRemainHeart(int64_t(t));
  SaverData::SetUpdateHeartTime(LivesClock::Tick(1));
}

void CountDownManager::TimeImmuning(float t) { SaverData::SetTimeImmune(int64_t(t)); }

}  // namespace game
