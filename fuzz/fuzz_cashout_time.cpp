// The cash-out timer's stored time of day ("HH:MM:SS").
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "game/online/TimeCashOutMnager.h"

// Feeds raw bytes to the time-of-day parser and aborts unless it answers -1 or a second from 0 to
// 86399.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  // The length is passed because the input has no terminating zero.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int64_t s = game::TimeCashOutMnager::ParseTimeOfDay(text);
  fuzz::Check(s == -1 || (s >= 0 && s < 24 * 3600), "a time of day is within the day", text);
  return 0;
}
