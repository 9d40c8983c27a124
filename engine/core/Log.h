#pragma once
// The engine console. Every line carries a level; tests may install a sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }

  // Replaces the console sink (nullptr restores it). Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped by the console sink (not by a custom sink).
  static void SetConsoleLevel(LogLevel level);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view needle, LogLevel level) const;
  bool Contains(std::string_view needle) const;
  size_t Count(std::string_view needle) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
