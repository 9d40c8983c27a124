// The world-time service's `datetime` text, and the date numbers made from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/online/TimeManger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::TimeManger::ParseIsoDateTime(text);
  // A stored date number: any 8 bytes of the input.
  if (size >= 8) {
    int64_t number = 0;
    for (int i = 0; i < 8; ++i) number = (number << 8) | data[i];
    int y = 0, m = 0, d = 0;
    if (game::TimeManger::SplitDateNumber(number, y, m, d))
      fuzz::Check(game::TimeManger::DateNumber(y, m, d) == number, "a split date number joins back");
    game::TimeManger::CompareDateNumbers(number, game::TimeManger::DateNumber(2026, 1, 1));
  }
  return 0;
}
