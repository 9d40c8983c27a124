/*
 * Adds the offset to the system clock; it is atomic, so server threads can read it while a test
 * moves it.
 */
#include "tools/devservers/DevClock.h"

#include <chrono>

namespace tools {

int64_t DevClock::UnixMs() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + offsetMs_.load();
}

}  // namespace tools
