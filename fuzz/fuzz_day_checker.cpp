// The once-a-day cash-out wait as stored: the first byte says whether a wait runs ("TimeStartNow" is 1
// for an odd byte, 0 otherwise), the rest is the stored "TargetDate" text. Each input starts a new line
// on an emptied store at a fixed clock, lets it read the keys for a frame, then runs the clock one day
// on. A wait read back never lasts longer than one day, what the line writes reads back, and one day
// later every wait has ended.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/ui/DayChecker.h"

namespace {

using game::DayChecker;

constexpr int64_t kNow = 1798891200;  // 2027-01-02T12:00:00Z
constexpr int64_t kDay = 86400;

engine::Engine* g_engine = nullptr;

void Step() { g_engine->Step(1.0 / 60); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  g_engine = new engine::Engine();  // kept for the run: components are made and destroyed per input
  const std::string path = "/dev/shm/pt_fuzz_day_checker_" + std::to_string(::getpid()) + "/prefs.db";
  if (!engine::Preferences::Main().Open(path)) std::abort();
  // No world-time address: the line measures on the fixed device clock and never waits on the network.
  engine::Settings::Set("online.worldTime.url", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  if (size < 1) return 0;
  const bool running = data[0] % 2 == 1;
  const std::string stored(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Preferences& prefs = engine::Preferences::Main();
  prefs.DeleteAll();
  prefs.SetString(DayChecker::kTargetKey, stored);
  prefs.SetInt(DayChecker::kStartKey, running ? 1 : 0);
  engine::Device::SetClockOverride(kNow);

  engine::GameObject* go = engine::GameObject::Create("DayChecker");
  DayChecker* d = go->AddComponent<DayChecker>();
  Step();
  fuzz::Check(DayChecker::Registered() == d, "each input's line is the registered one", stored);

  const std::optional<int64_t> read = DayChecker::ParseIso(stored);
  const bool waits = running && read && *read > kNow;
  const int64_t end = waits ? std::min(*read, kNow + kDay) : 0;
  fuzz::Check(d->StartNow == waits, "a wait runs only when one is stored, readable and ahead", stored);
  if (waits) {
    fuzz::Check(d->targetDate == end, "the wait ends where stored, or one day on", stored);
    fuzz::Check(d->remainingText == DayChecker::kNextDay + DayChecker::FormatRemaining(end - kNow),
                "the line counts down what is left", d->remainingText);
    const std::string after = prefs.GetString(DayChecker::kTargetKey);
    fuzz::Check(after == (*read > kNow + kDay ? DayChecker::FormatIso(end) : stored),
                "a wait cut to one day is written back, any other is left as stored", after);
    fuzz::Check(DayChecker::ParseIso(after) == end, "what is stored reads back as the wait's end", after);
  } else {
    fuzz::Check(d->remainingText == DayChecker::kFirstStartLine, "no wait shows the first-start line",
                d->remainingText);
  }

  // A day later every wait has ended and says so in the store.
  engine::Device::SetClockOverride(kNow + kDay);
  Step();
  fuzz::Check(!d->StartNow && d->remainingText == DayChecker::kFirstStartLine, "one day later the wait is over",
              stored);
  fuzz::Check(prefs.GetInt(DayChecker::kStartKey, -1) == 0, "an ended wait is stored as ended",
              stored);

  engine::DestroyImmediate(go);
  return 0;
}
