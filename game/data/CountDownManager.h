#pragma once
// The second-by-second countdowns of the next life and of immunity, kept for the whole run. While they
// tick, the stored clock (`reh` with `updateHeartTime`, and `thi`) follows them, so that lives can be
// recomputed from it when the game starts again or comes back from the background.
#include <cstdint>
#include <map>
#include <memory>

#include "game/core/SingletonFreeAlive.h"
#include "game/data/CountDownKey.h"
#include "game/data/CountdownTimerUtility.h"

namespace game {

class CountDownManager : public SingletonFreeAlive<CountDownManager> {
 public:
  CountDownManager();
  ~CountDownManager() override;

  // The boot call: making the manager is what restores the timers.
  void PreLoad() override;

  // The next-life countdown at the full interval, unless it is still running. Called by the heart writer.
  void StartCountDown();
  // Stops the next-life countdown (lives full). Called by the heart writer.
  void RemoveCountDown();

  // Lives gained since the stored clock, and the next-life countdown restarted from what is left.
  void HeartCountDown(bool forceStart);
  // The immunity countdown from the stored `thi`, when some is left.
  void HeartImmuneCountDown(bool force);
  // What the level manager calls when the game comes back from the background, after reloading the
  // records: the time away counts towards lives, not towards immunity.
  void OnResumeFromBackground();

  void AssignCount(CountDownKey key, const CountdownTimerUtility::TickCallback& onTick,
                   const CountdownTimerUtility::CompleteCallback& onComplete);
  void UnAssignCount(CountDownKey key, const CountdownTimerUtility::TickCallback& onTick,
                     const CountdownTimerUtility::CompleteCallback& onComplete);

  int64_t TimeRemainCountHeart();
  int64_t TimeImmune();

  // One more life, through the heart writer.
  void BonusHeart();

  // The countdown of a key (made on demand).
  CountdownTimerUtility& Get(CountDownKey key);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;

 private:
  void TimeRemaining(float t);
  void TimeImmuning(float t);
  // Starts the next-life countdown with its stored-clock tick attached once; when the value was taken,
  // `reh` and `updateHeartTime` are stamped with it at once.
  void StartHeart(int64_t time, bool force);
  void SetUp();

  std::map<CountDownKey, std::unique_ptr<CountdownTimerUtility>> countdownTimer;
  bool setUp = false;
};

}  // namespace game
