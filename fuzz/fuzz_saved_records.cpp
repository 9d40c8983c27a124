// The stored records "PD", "SD" and "CG": the first byte picks the record (its value modulo 3, so the
// seeds start with "0", "1" or "2"), the rest is the stored text.
// A text that loads must save and load back to the very same record (its saved text is a fixed point).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/data/OtherConfigIngame.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

namespace {
template <class Record>
void RoundTrip(const std::string& text) {
  Record first;
  if (!Record::Parse(text, first)) return;
  const std::string saved = first.ToJsonText();
  Record second;
  fuzz::Check(Record::Parse(saved, second), "a saved record loads again", saved);
  fuzz::Check(second.ToJsonText() == saved, "load -> save -> load keeps the record", saved);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: RoundTrip<game::PlayerData>(text); break;
    case 1: RoundTrip<game::SettingData>(text); break;
    default: RoundTrip<game::OtherConfigIngame>(text); break;
  }
  return 0;
}
