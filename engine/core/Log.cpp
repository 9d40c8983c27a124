/*
 * Sends each log line either to an installed sink or, if there is none, to the console. LogCapture
 * uses the same sink to collect lines while it lives and puts the previous one back afterwards.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
Log::Sink g_sink;
LogLevel g_consoleLevel = LogLevel::Info;

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  Sink sink;
  {
    // The sink is copied under the lock and called outside it, so a sink may itself log or call
    // SetSink without deadlock.
    std::lock_guard lock(g_mutex);
    sink = g_sink;
  }
  if (sink) {
    sink(level, message);
    return;
  }
  if (level < g_consoleLevel) return;
  std::lock_guard lock(g_mutex);
  FILE* out = level >= LogLevel::Warning ? stderr : stdout;
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(out, "%s: %.*s\n", LevelName(level), int(message.size()), message.data());
  std::fflush(out);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_consoleLevel = level;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel l, std::string_view m) { lines_.push_back({l, std::string(m)}); });
}

// Nested captures must end in reverse order, or an older sink comes back too early.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
  for (auto& l : lines_)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view needle) const { return Count(needle) > 0; }

size_t LogCapture::Count(std::string_view needle) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
