#include "game/data/SaveReport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace game {

namespace {

int ReportFd() {
  static const int fd = [] {
    const char* text = std::getenv("PT_SAVE_REPORT_FD");
    if (!text || !*text) return -1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end || v < 0 || v > 1 << 20) return -1;
    return int(v);
  }();
  return fd;
}

// The whole line in as few writes as the pipe takes; a reader that sees no line feed knows the line was
// cut short.
void WriteLine(const std::string& line) {
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(ReportFd(), p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= size_t(n);
  }
}

long g_next = 0;
long g_stopAt = 0;  // the save after whose commit the process stops itself (0: none)

bool StopsAfter(const char* moment) {
  static bool stopped = false;
  const char* want = std::getenv("PT_SAVE_REPORT_STOP");
  if (stopped || !want || !moment || std::string(want) != moment) return false;
  stopped = true;
  return true;
}

}  // namespace

bool SaveReport::Enabled() { return ReportFd() >= 0; }

long SaveReport::Begin(const char* moment, const Records& records) {
  if (!Enabled()) return 0;
  const long n = ++g_next;
  std::string line = "begin\t" + std::to_string(n) + "\t" + (moment ? moment : "");
  for (const auto& [key, text] : records) line += "\t" + key + "=" + text;
  line += "\n";
  WriteLine(line);
  if (StopsAfter(moment)) g_stopAt = n;
  return n;
}

void SaveReport::End(long n, bool committed) {
  if (!Enabled() || n == 0) return;
  WriteLine(std::string(committed ? "commit\t" : "failed\t") + std::to_string(n) + "\n");
  if (n == g_stopAt) {
    g_stopAt = 0;
    if (committed) ::raise(SIGSTOP);
  }
}

void SaveReport::Note(const std::string& line) {
  if (Enabled()) WriteLine(line + "\n");
}

}  // namespace game
