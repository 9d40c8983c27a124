/*
 * Answers questions about the time, the device id, the network and the screen from process-wide
 * state. The clock override and the reachability flag are atomics read without a lock; the data
 * folder, the id and the screen values share g_mutex. The id is read or created on the first
 * request and then cached until SetDataDir names a different folder. Local dates for the current
 * moment are derived from UnixTimeSeconds, so a fixed clock reaches them too.
 */
#include "engine/platform/Device.h"

#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Reserving one value lets a single atomic hold both the instant and whether there is one.
constexpr int64_t kNoOverride = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> g_clockOverride{kNoOverride};
std::atomic<bool> g_reachable{true};

std::mutex g_mutex;  // guards the fields below
std::string g_dataDir;
std::string g_deviceId;
int g_screenW = 540, g_screenH = 960;
float g_screenDpi = 160.0f;

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known civil-days algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Rounds down for negative years as well: year -1 falls in era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Check: 1970-01-01 has y 1969, era 4, yoe 369 and doe 135080; 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

// Uppercase digits are refused, in line with what NewDeviceId writes.
bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewDeviceId() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    Log::Warning("[Device] secure random unavailable; using the system random device for the id");
    std::random_device rd;
    for (auto& b : bytes) b = static_cast<unsigned char>(rd());
  }
  std::string hex;
  char buf[3];
  for (unsigned char b : bytes) {
    // Zero padding keeps two digits per byte, so 16 bytes make the 32 characters IsDeviceId asks
    // for.
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  return hex;
}

// Reads the kept id, or creates and keeps a new one. Called with g_mutex held.
std::string LoadOrCreateId(const std::string& dir) {
  fs::path file = fs::path(dir) / "device-id";
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file);
    std::string id;
    in >> id;
    if (IsDeviceId(id)) return id;
    Log::Warning("[Device] " + file.string() + " does not hold a device id; creating a new one");
  }
  std::string id = NewDeviceId();
  // Written beside and renamed, so a crash never leaves half an id that would change it next run.
  fs::create_directories(dir, ec);
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << id << '\n';
    out.flush();
    // Streams do not report through ec, so a failed write is put there by hand. A failure to
    // create the folder is still in ec, and either one skips the rename.
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(tmp, file, ec);
  if (ec) {
    // This overwrites ec, so the failure has to be tested before it.
    fs::remove(tmp, ec);
    Log::Warning("[Device] cannot keep the device id in " + file.string() + "; it lasts for this run only");
  }
  return id;
}

}  // namespace

int64_t LocalDateTime::ToWindowsFileTimeLocalMidnight() const {
  constexpr int64_t kDays1601To1970 = 134774;
  constexpr int64_t kTicksPerDay = 864000000000;
  // The time of day plays no part. 1970-01-01 gives 134774 * 864000000000 = 116444736000000000.
  return (DaysFromCivil(year, month, day) + kDays1601To1970) * kTicksPerDay;
}

int64_t Device::UnixTimeSeconds() {
  // Loaded once, so the value tested is the value returned even if another thread changes the
  // override in between.
  int64_t o = g_clockOverride.load();
  if (o != kNoOverride) return o;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double Device::UnixTimeMs() {
  int64_t o = g_clockOverride.load();
  if (o != kNoOverride) return double(o) * 1000.0;
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Device::LocalTimeOf(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  LocalDateTime out;
  // localtime_r fills the caller's struct instead of a shared buffer, so threads do not overwrite
  // each other. On failure the default date, 1970-01-01, is returned.
  if (!localtime_r(&t, &tm)) {
    Log::Warning("[Device] cannot convert the time " + std::to_string(unixSeconds) + " to a local date");
    return out;
  }
  // tm_year counts from 1900 and tm_mon from 0.
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  return out;
}

LocalDateTime Device::Now() { return LocalTimeOf(UnixTimeSeconds()); }

void Device::SetClockOverride(std::optional<int64_t> unixSeconds) {
  g_clockOverride.store(unixSeconds ? *unixSeconds : kNoOverride);
}

void Device::SetDataDir(const std::string& dir) {
  std::lock_guard lock(g_mutex);
  // Setting the same folder again keeps the cached id, even one that could not be written to disk.
  if (dir != g_dataDir) g_deviceId.clear();
  g_dataDir = dir;
}

std::string Device::DeviceId() {
  std::lock_guard lock(g_mutex);
  // The lock is held during the file work, so two first callers cannot create two different ids.
  if (g_deviceId.empty()) {
    // The default is stored, so a later SetDataDir with that same path does not drop the id.
    if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
    g_deviceId = LoadOrCreateId(g_dataDir);
  }
  return g_deviceId;
}

bool Device::IsNetworkReachable() { return g_reachable.load(); }
void Device::SetNetworkReachable(bool reachable) { g_reachable.store(reachable); }

int Device::ScreenWidth() {
  std::lock_guard lock(g_mutex);
  return g_screenW;
}
int Device::ScreenHeight() {
  std::lock_guard lock(g_mutex);
  return g_screenH;
}
float Device::ScreenDpi() {
  std::lock_guard lock(g_mutex);
  return g_screenDpi;
}
void Device::SetScreen(int width, int height, float dpi) {
  std::lock_guard lock(g_mutex);
  g_screenW = width;
  g_screenH = height;
  g_screenDpi = dpi;
}

void Device::Vibrate(int milliseconds) { Log::Debug("[Device] vibrate " + std::to_string(milliseconds) + " ms"); }

}  // namespace engine
