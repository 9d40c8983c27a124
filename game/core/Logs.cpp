/*
 * Passes game messages to the engine log, optionally with colour tags or a description of a
 * context object. Debug messages and warnings depend on Settings::LogEnable, while errors and
 * exceptions go through regardless. FormatList stands apart and fills numbered placeholders.
 */
#include "game/core/Logs.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

const char* Logs::ColorName(Color c) {
  switch (c) {
    case Color::Yellow: return "Yellow";
    case Color::Red: return "Red";
    case Color::Green: return "Green";
    case Color::Blue: return "Blue";
    case Color::Magenta: return "Magenta";
  }
  // Reached only by a value cast from outside the enum.
  return "Yellow";
}

std::string Logs::Colored(std::string_view message, Color color) {
  std::string out = "<color=";
  out += ColorName(color);
  out += ">";
  out += message;
  out += "</color>";
  return out;
}

std::string Logs::WithContext(std::string_view message, const engine::Object* context) {
  std::string out(message);
  if (!context) return out;
  std::string name;
  // The run-time type decides the label; an object that is neither component nor game object shows
  // its instance id, such as #42.
  if (auto* c = dynamic_cast<const engine::Component*>(context))
    name = c->TypeName() + " on '" + c->name() + "'";
  else if (auto* go = dynamic_cast<const engine::GameObject*>(context))
    name = "'" + go->name() + "'";
  else
    name = "#" + std::to_string(context->GetInstanceID());
  out += " (" + name + ")";
  return out;
}

void Logs::Log(std::string_view message) {
  if (Settings::LogEnable) engine::Log::Debug(message);
}

void Logs::Log(std::string_view message, const engine::Object* context) {
  if (Settings::LogEnable) engine::Log::Debug(WithContext(message, context));
}

void Logs::Log(std::string_view message, bool enabled, Color color) {
  // The flag can only force a message through; passing false does not silence it while LogEnable
  // is set.
  if (enabled || Settings::LogEnable) engine::Log::Debug(Colored(message, color));
}

void Logs::LogWarning(std::string_view message) {
  if (Settings::LogEnable) engine::Log::Warning(message);
}

void Logs::LogWarning(std::string_view message, const engine::Object* context) {
  if (Settings::LogEnable) engine::Log::Warning(WithContext(message, context));
}

void Logs::LogError(std::string_view message) { engine::Log::Error(message); }

void Logs::LogError(std::string_view message, const engine::Object* context) {
  engine::Log::Error(WithContext(message, context));
}

void Logs::LogException(const std::exception& e) { engine::Log::Error(std::string("[Exception] ") + e.what()); }

void Logs::LogException(const std::exception& e, const engine::Object* context) {
  engine::Log::Error(WithContext(std::string("[Exception] ") + e.what(), context));
}

// With arguments "3" and "5", "{0} of {1}" becomes "3 of 5". A placeholder without a matching
// argument is not an error: its text stays in the output.
std::string Logs::FormatList(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char ch = format[i];
    if (ch == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {  // "{{" is a literal brace
        out += '{';
        ++i;
        continue;
      }
      size_t close = format.find('}', i + 1);
      // Rejects "{}", which has no index and is copied as it stands.
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        // At most six digits are accepted, so std::stoul cannot overflow or throw.
        bool numeric = digits.size() < 7 && digits.find_first_not_of("0123456789") == std::string_view::npos;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += args[index];
            // Jumps to the closing brace, which the loop then steps past; the inserted argument is
            // never scanned for placeholders.
            i = close;
            continue;
          }
        }
      }
    } else if (ch == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      // Doubled closing braces shrink to one, so "{{0}}" comes out as "{0}".
      out += '}';
      ++i;
      continue;
    }
    // Ordinary characters and unmatched braces both end up here unchanged.
    out += ch;
  }
  return out;
}

}  // namespace game
