#pragma once
// The withdraw button's daily cooldown, decided from world time (TimeManger), never the device clock.
// Its state lives in two preference keys: DataName holds "" (never used: allowed), "Standby" (requested,
// start not yet known) or the start time of day "HH:MM:SS"; DataName_2 the start date number (MMDDYYYY).
//
// A requested cooldown stays "Standby" (button disabled) until a real server time arrives; a stored start
// date later than today is taken as today, so the button can never stay locked for good.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"

namespace engine {
class Text;
class Button;
class Image;
}  // namespace engine

namespace game {

class TimeCashOutMnager : public SingletonMono<TimeCashOutMnager> {
 public:
  static constexpr const char* kAllowedLabel = "*You can withdraw 200 sats in a day.";
  static constexpr const char* kNotReadyLabel = "Statas: Not ready";
  static constexpr const char* kCheckingLabel = "Checking the time";
  static constexpr const char* kStandby = "Standby";

  static TimeCashOutMnager* instance() { return Registered(); }

  engine::Handle<engine::Text> timeLabel;
  engine::Handle<engine::Button> timerButton;
  engine::Handle<engine::Image> _progress;
  int hours = 24, minutes = 0, seconds = 0;
  std::string DataName = "CashOutStart";
  std::string DataName_2 = "CashOutDate";
  // While a requested cooldown waits for its first server time, a new fetch is tried this often.
  float standbyRetrySeconds = 10;

  int64_t _startTime = 0, _endTime = 0, _remainingTime = 0;  // seconds
  double timer = 0;     // milliseconds left
  float _value = 1;     // fill share left
  bool _timerIsReady = false, _timerComplete = false;
  std::string Timeformat;

  // What the player sees, also without the widgets.
  bool buttonInteractable = false;
  std::string label;

  void rewardClicked();
  void CheckTime();
  // "HH:MM:SS" left, or "DD:HH:MM" when at least a whole day is left.
  static std::string FormatRemaining(double milliseconds);
  // "HH:MM:SS" as seconds of the day; -1 when malformed.
  static int64_t ParseTimeOfDay(const std::string& text);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Decide();
  void ConfigureCountdown();
  void SetButton(bool interactable, const std::string& text);
  void ShowLabel(const std::string& text);
  void ShowFill();
  int64_t LengthSeconds() const { return int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds; }

  bool started_ = false;
  bool waitingForTime_ = false;
  float standbyWait_ = 0;
  int checkGeneration_ = 0;
};

}  // namespace game
