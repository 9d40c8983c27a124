#pragma once
// The game's debug logger over the engine console. Errors always reach the console; debug lines and
// warnings only while their switch is on. Lines may carry the console's "<color=...>" markup.
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class Logs {
 public:
  struct Settings {
    // Plain debug lines and warnings (Log, LogFormat, LogWarning...). Debug lines go out at the engine's
    // debug level, which the console hides unless asked for.
    static inline bool LogEnable = true;
    // Lines of the core frame itself (singleton registration).
    static inline bool CoreLogEnable = false;
    // Every listener registration and dispatch of the event dispatcher.
    static inline bool ObserverLogEnable = false;
  };

  enum class Color { Yellow, Red, Green, Blue, Magenta };

  // Name of the build switch that keeps debug logging in a build.
  static constexpr const char* EnableLogsString = "ENABLE_LOGS";

  static const char* ColorName(Color c);
  // "<color=Magenta>message</color>"
  static std::string Colored(std::string_view message, Color color);

  // Debug line, only while Settings::LogEnable.
  static void Log(std::string_view message);
  static void Log(std::string_view message, const engine::Object* context);
  // Coloured debug line, written when `enabled` or Settings::LogEnable.
  static void Log(std::string_view message, bool enabled, Color color = Color::Yellow);

  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const engine::Object* context);
  // Always written.
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const engine::Object* context);
  static void LogException(const std::exception& e);
  static void LogException(const std::exception& e, const engine::Object* context);

  // "{0} of {1}" style formatting, as the text of every log line uses.
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    std::vector<std::string> list{ToText(args)...};
    return FormatList(format, list);
  }
  static std::string FormatList(std::string_view format, const std::vector<std::string>& args);

  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    if (Settings::LogEnable) Log(Format(format, args...));
  }
  template <class... Args>
  static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    if (Settings::LogEnable) Log(Format(format, args...), context);
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    if (Settings::LogEnable) LogWarning(Format(format, args...));
  }
  template <class... Args>
  static void LogWarningFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    if (Settings::LogEnable) LogWarning(Format(format, args...), context);
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    LogError(Format(format, args...));
  }
  template <class... Args>
  static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
    LogError(Format(format, args...), context);
  }

  template <class T>
  static std::string ToText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
      std::ostringstream s;
      s << v;
      return s.str();
    } else {
      std::ostringstream s;
      s << v;
      return s.str();
    }
  }

 private:
  static std::string WithContext(std::string_view message, const engine::Object* context);
};

}  // namespace game
