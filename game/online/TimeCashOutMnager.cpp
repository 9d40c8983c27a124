/*
 * Keeps the withdraw button locked for a cooldown measured with the time TimeManger fetches.
 * rewardClicked stores the request and CheckTime asks for the time. Decide then reads the two
 * preference keys and picks allowed, waiting or counting, and ConfigureCountdown turns the stored
 * start into the numbers Update counts down. The frame count serves the display: when it runs out,
 * Update goes back to CheckTime and the stored start is judged again.
 */
#include "game/online/TimeCashOutMnager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/TimeManger.h"

namespace game {

namespace {
constexpr const char* kTag = "[TimeCashOutMnager] ";
engine::Preferences& Prefs() { return engine::Preferences::Main(); }
}  // namespace

// Fractions of a second are cut off and a negative input reads as zero. 5025000 ms gives 5025 s
// and "01:23:45"; 90061000 ms gives one day, one hour and one minute, so "01:01:01" there means
// DD:HH:MM.
std::string TimeCashOutMnager::FormatRemaining(double milliseconds) {
  int64_t total = milliseconds > 0 ? int64_t(milliseconds / 1000.0) : 0;
  int64_t days = total / 86400, h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
  char buf[64];
  if (days >= 1)
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (long long)days, (long long)h, (long long)m);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (long long)h, (long long)m, (long long)s);
  return buf;
}

int64_t TimeCashOutMnager::ParseTimeOfDay(const std::string& t) {
  int h = 0, m = 0, s = 0;
  char extra = 0;
  // The size check alone would let "1:02:03x" through. Its spare character lands in extra, sscanf
  // returns 4 and the text is refused.
  if (t.size() != 8 || std::sscanf(t.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra) != 3) return -1;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
  return int64_t(h) * 3600 + m * 60 + s;
}

void TimeCashOutMnager::Start() {
  started_ = true;
  if (Prefs().GetString(DataName).empty()) {
    SetButton(true, kAllowedLabel);
  } else {
    SetButton(false, kNotReadyLabel);
    CheckTime();
  }
}

void TimeCashOutMnager::OnEnable() {
  // Frames do not count while the panel is hidden: shown again, the countdown is taken afresh.
  if (started_ && !Prefs().GetString(DataName).empty()) CheckTime();
}

void TimeCashOutMnager::rewardClicked() {
  // Standby is stored before the time is asked for, so the request survives a restart that comes
  // before the reply. It also replaces an earlier start time.
  Prefs().SetString(DataName, kStandby);
  CheckTime();
}

void TimeCashOutMnager::CheckTime() {
  SetButton(false, kCheckingLabel);
  waitingForTime_ = false;
  // Stops Update from counting down while the check is under way.
  _timerIsReady = false;
  TimeManger* tm = TimeManger::sharedInstance();
  if (!tm) {
    engine::Log::Error(std::string(kTag) + "no TimeManger in the scene; the withdraw button stays disabled");
    waitingForTime_ = true;
    return;
  }
  // A later check outdates the earlier ones: a reply whose number is no longer current is dropped.
  // The number must be raised before getMyTime, which calls back at once when no address is set.
  int generation = ++checkGeneration_;
  engine::Handle<TimeCashOutMnager> self(this);
  // The success flag is ignored because a failed fetch keeps the previous time. Decide asks
  // HasServerTime instead.
  tm->getMyTime([self, generation](bool) {
    TimeCashOutMnager* c = self.Get();
    if (c && generation == c->checkGeneration_) c->Decide();
  });
}

void TimeCashOutMnager::Decide() {
  std::string state = Prefs().GetString(DataName);
  TimeManger* tm = TimeManger::sharedInstance();
  if (state.empty()) {
    SetButton(true, kAllowedLabel);
    return;
  }
  if (!tm || !tm->HasServerTime()) {
    // Without a real time the cooldown could neither start nor end honestly: wait for one.
    waitingForTime_ = true;
    standbyWait_ = 0;
    engine::Log::Warning(std::string(kTag) + "no server time yet; the cooldown waits for one");
    return;
  }
  if (state == kStandby) {
    std::string now = tm->getCurrentTimeNow();
    // Start time and start date go out in one batch, since Decide needs the pair to place the
    // start.
    Prefs().WriteBatch({engine::PrefWrite::String(DataName, now),
                        engine::PrefWrite::Int(DataName_2, tm->getCurrentDateNow())});
    ConfigureCountdown();
    return;
  }
  if (ParseTimeOfDay(state) < 0) {
    engine::Log::Error(std::string(kTag) + "stored start time is unreadable; the cooldown is dropped");
    Prefs().DeleteKey(DataName);
    SetButton(true, kAllowedLabel);
    return;
  }
  int64_t stored = Prefs().GetInt64(DataName_2);
  int64_t today = tm->getCurrentDateNow();
  int y, m, d;
  if (!TimeManger::SplitDateNumber(stored, y, m, d)) {
    // No date to compare with: the cooldown counts from today.
    engine::Log::Error(std::string(kTag) + "stored start date is unreadable; taken as today");
    Prefs().SetInt(DataName_2, today);
    stored = today;
  }
  int cmp = TimeManger::CompareDateNumbers(stored, today);
  // A start on an earlier date ends the cooldown whatever the configured length. The start stays
  // stored, so later checks give the same answer until rewardClicked replaces it.
  if (cmp < 0) {
    _timerComplete = true;
    SetButton(true, kAllowedLabel);
    return;
  }
  if (cmp > 0) {
    engine::Log::Error(std::string(kTag) + "error with date");
    Prefs().SetInt(DataName_2, today);
  }
  ConfigureCountdown();
}

// Assumes the start date counts as today, which Decide has settled, and so compares times of day
// only.
void TimeCashOutMnager::ConfigureCountdown() {
  TimeManger* tm = TimeManger::sharedInstance();
  int64_t start = ParseTimeOfDay(Prefs().GetString(DataName));
  int64_t length = LengthSeconds();
  int64_t now = tm ? ParseTimeOfDay(tm->getCurrentTimeNow()) : -1;
  // An unreadable time or a length of zero or less leaves nothing to count, so the button is
  // enabled.
  if (start < 0 || now < 0 || length <= 0) {
    _timerComplete = true;
    SetButton(true, kAllowedLabel);
    return;
  }
  _startTime = start;
  _endTime = length;
  // A start later in the day than now (a start date taken as today) counts from now.
  int64_t elapsed = std::max<int64_t>(0, now - start);
  // With a start at 10:00:00 (36000), now 16:00:00 (57600) and a length of 86400, elapsed is 21600
  // and 64800 seconds remain: _value is 0.75 and the label shows "18:00:00".
  _remainingTime = length - elapsed;
  timer = double(_remainingTime) * 1000.0;
  _value = float(double(_remainingTime) / double(length));
  ShowFill();
  if (elapsed >= length) {
    _timerComplete = true;
    _timerIsReady = false;
    SetButton(true, kAllowedLabel);
  } else {
    _timerComplete = false;
    buttonInteractable = false;
    if (timerButton) timerButton->interactable = false;
    _timerIsReady = true;
    Timeformat = FormatRemaining(timer);
    ShowLabel("Come back in " + Timeformat + " to more Withdrawal");
  }
}

void TimeCashOutMnager::Update() {
  float dt = engine::Time::unscaledDeltaTime();
  if (waitingForTime_) {
    TimeManger* tm = TimeManger::sharedInstance();
    // Any fetch that succeeds, not just one started here, ends the wait. Otherwise a new check
    // starts once standbyRetrySeconds have added up.
    if (tm && tm->HasServerTime()) {
      waitingForTime_ = false;
      Decide();
    } else if ((standbyWait_ += dt) >= standbyRetrySeconds) {
      standbyWait_ = 0;
      CheckTime();
    }
    return;
  }
  if (!_timerIsReady || _timerComplete || Prefs().GetString(DataName).empty()) return;
  double length = double(LengthSeconds());
  // ConfigureCountdown sets _timerIsReady only for a positive length, so the divisor is not zero
  // unless the length fields are changed during the countdown.
  _value -= float(dt / length);
  ShowFill();
  timer -= double(dt) * 1000.0;
  Timeformat = FormatRemaining(timer);
  ShowLabel("Come back in " + Timeformat + " to more Withdrawal");
  if (_value <= 0) {
    engine::Log::Info(std::string(kTag) + "==> Validating time to make sure no speed hack!");
    CheckTime();
    _timerComplete = true;
  }
}

void TimeCashOutMnager::SetButton(bool interactable, const std::string& text) {
  buttonInteractable = interactable;
  if (timerButton) timerButton->interactable = interactable;
  ShowLabel(text);
}

void TimeCashOutMnager::ShowLabel(const std::string& text) {
  label = text;
  if (timeLabel) timeLabel->text = text;
}

void TimeCashOutMnager::ShowFill() {
  // The last step can carry _value below zero, so the bar is held at empty.
  if (_progress) _progress->fillAmount = std::max(0.0f, _value);
}

}  // namespace game
