#pragma once
// The stand-ins' one clock: the machine's UTC time plus an offset tests can set, so a day can pass
// without waiting. The account service's day boundary and the world-time service both read it.
#include <atomic>
#include <cstdint>

namespace tools {

class DevClock {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;

  int64_t UnixMs() const;
  int64_t UnixSeconds() const { return UnixMs() / 1000; }
  // The UTC day number (days since 1970-01-01): the server's day boundary is UTC midnight.
  int64_t Day() const { return UnixSeconds() / kSecondsPerDay; }

  void SetOffsetSeconds(int64_t seconds) { offsetMs_ = seconds * 1000; }
  void AddSeconds(int64_t seconds) { offsetMs_ += seconds * 1000; }
  int64_t OffsetSeconds() const { return offsetMs_ / 1000; }

 private:
  std::atomic<int64_t> offsetMs_{0};
};

}  // namespace tools
