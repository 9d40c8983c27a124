/*
 * Walks one object record in place and forces its contents into limits the level builder can use.
 * Each number is given a kind, from its own key and the key of the record around it, and the kind
 * picks the range it must fit. A value outside its range is overwritten with the text of the
 * nearest allowed one, or wrapped if it is an angle. Every alteration adds a phrase to one shared
 * list, which can then be shortened into a log line.
 */
#include "game/level/LevelRecordGuard.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/level/JsonDefined.h"

namespace game {

namespace {

// The kind decides how InRange limits a value: sizes, scales and text sizes are limited by
// magnitude with the sign kept, rotations are wrapped, and the rest are clamped as signed values.
enum class Kind { Coordinate, Size, Scale, Rotation, Mask, FontSize, TextSize, Number };

// For log phrases only: six significant digits, so 1e30 prints as "1e+30". The value stored in the
// record comes from NumberText instead.
std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// What a number is, from its own key and the key of the sub-record holding it.
Kind KindOf(std::string_view owner, std::string_view key) {
  // Own keys are tested before the owner, so "rdu" is a size whatever record holds it. The x of
  // "pos" has no rule of its own and falls through to the owner tests.
  if (key == "lyc" || key == "lyb") return Kind::Mask;
  if (key == "rdu" || key == "blr") return Kind::Size;
  if (key == "fts") return Kind::FontSize;
  if (key == "crz") return Kind::TextSize;
  if (owner == "pos" || owner == "ofs") return Kind::Coordinate;
  if (owner == "siz" || owner == "ses") return Kind::Size;
  if (owner == "scl") return Kind::Scale;
  if (owner == "rot" || owner == "aes" || key == "asb") return Kind::Rotation;
  return Kind::Number;
}

// The value in range, or v itself when it already is.
double InRange(Kind kind, double v) {
  // Limits the distance from zero and puts the sign back. With limits 0.01 and 100, -250 becomes
  // -100, -0.001 becomes -0.01, and a plain 0 becomes 0.01, so no size or scale stays zero.
  auto magnitude = [v](double lo, double hi) {
    const double m = std::fabs(v);
    if (m >= lo && m <= hi) return v;
    const double sign = std::signbit(v) ? -1 : 1;
    return sign * (m < lo ? lo : hi);
  };
  switch (kind) {
    case Kind::Coordinate: return std::fmax(-LevelRecordGuard::kMaxCoordinate, std::fmin(LevelRecordGuard::kMaxCoordinate, v));
    case Kind::Size: return magnitude(LevelRecordGuard::kMinSize, LevelRecordGuard::kMaxSize);
    case Kind::Scale: return magnitude(LevelRecordGuard::kMinScale, LevelRecordGuard::kMaxScale);
    // Up to ten turns either way are kept as written; beyond that only the remainder of a full
    // turn is kept, which is the same angle: 3700 becomes 100.
    case Kind::Rotation: return std::fabs(v) <= 3600 ? v : std::fmod(v, 360.0);
    case Kind::Mask: return std::fmax(-2147483648.0, std::fmin(2147483647.0, v));
    case Kind::FontSize: return std::fmax(1.0, std::fmin(LevelRecordGuard::kMaxFontSize, v));
    case Kind::TextSize: return magnitude(LevelRecordGuard::kMinSize, LevelRecordGuard::kMaxTextSize);
    case Kind::Number: return std::fmax(-LevelRecordGuard::kMaxNumber, std::fmin(LevelRecordGuard::kMaxNumber, v));
  }
  return v;
}

bool IsNumeric(const JsonRecord& v) {
  if (v.is_number()) return true;
  if (!v.is_string()) return false;
  // A text the objects read as a number; one that starts like a number but does not parse reads as 0
  // for them, and so it does here.
  const std::string& s = v.get_ref<const std::string&>();
  if (s.empty()) return false;
  // The letters let "inf" and "nan" through, and with them ordinary words such as "none". Such a
  // word reads as 0, which is in range for a plain number, so it is left as it was.
  const char c = s[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ' ' || c == 'i' || c == 'I' ||
         c == 'n' || c == 'N';
}

void CleanNode(JsonRecord& node, std::string_view owner, bool insideHung, const std::string& path,
               std::vector<std::string>& changes, int depth) {
  // The root is depth 0 and each nested object or list adds one. The limit bounds the recursion,
  // so a deeply nested record cannot exhaust the stack.
  if (depth > 16) {
    node = JsonRecord::object();
    changes.push_back(path + " nested too deeply; dropped");
    return;
  }
  if (node.is_array()) {
    if (node.size() > LevelRecordGuard::kMaxListEntries) {
      changes.push_back(path + " has " + std::to_string(node.size()) + " entries; only the first " +
                        std::to_string(LevelRecordGuard::kMaxListEntries) + " kept");
      // The tail goes before the loop below, so the dropped entries are neither walked nor
      // reported one by one.
      node.erase(node.begin() + std::ptrdiff_t(LevelRecordGuard::kMaxListEntries), node.end());
    }
    for (JsonRecord& item : node) {
      if (item.is_object() || item.is_array()) {
        CleanNode(item, owner, insideHung, path + "[]", changes, depth + 1);
      } else if (IsNumeric(item)) {
        const double v = ObjectInGame::ToNumber(item);
        // A list entry has no key of its own, so the key of the list decides: numbers in a list
        // under "siz" are limited as sizes.
        const double fixed = InRange(KindOf(owner, ""), v);
        if (fixed != v) {
          changes.push_back(path + "[] " + Fmt(v) + " read as " + Fmt(fixed));
          item = ObjectInGame::NumberText(float(fixed));
        }
      }
    }
    return;
  }
  if (!node.is_object()) return;
  // The step is at the bottom of the loop because erase already answers the next entry; stepping
  // again after it would skip one.
  for (auto it = node.begin(); it != node.end();) {
    const std::string key = it.key();
    const std::string at = path.empty() ? key : path + "." + key;
    JsonRecord& value = it.value();
    if (key == JsonDefined::MainObject && insideHung) {
      // Only the rope's own hung object is built; a deeper one is never read.
      changes.push_back(at + " (a hung object of a hung object) nested; dropped");
      it = node.erase(it);
      continue;
    }
    if (value.is_object() || value.is_array()) {
      // The flag turns on below the first hung object and stays on for everything beneath it,
      // which is how a second one is recognised at any depth.
      CleanNode(value, key, insideHung || key == JsonDefined::MainObject, at, changes, depth + 1);
    } else if (value.is_string() && value.get_ref<const std::string&>().size() > LevelRecordGuard::kMaxText &&
               !IsNumeric(value)) {
      changes.push_back(at + " text of " + std::to_string(value.get_ref<const std::string&>().size()) +
                        " characters cut");
      value = value.get<std::string>().substr(0, LevelRecordGuard::kMaxText);
    } else if (key != JsonDefined::ObjectName && !value.is_null() && !value.is_boolean() &&
               (IsNumeric(value) || KindOf(owner, key) != Kind::Number)) {
      // A geometric value reads as 0 when unparsable, which is no size or scale at all: it goes into range
      // like any other.
      const double raw = value.is_number() ? value.get<double>() : 0;
      const double v = ObjectInGame::ToNumber(value);
      const double fixed = InRange(KindOf(owner, key), v);
      // A JSON number that is infinite or NaN already reads as 0, so comparing v with fixed could
      // miss it. This flag makes sure it is replaced by text.
      const bool unreadable = value.is_number() && !std::isfinite(raw);
      if (fixed != v || unreadable) {
        changes.push_back(at + " " + Fmt(v) + " read as " + Fmt(fixed));
        value = ObjectInGame::NumberText(float(fixed));
      }
    }
    ++it;
  }
}

}  // namespace

// The root has no owner and no path, so phrases start directly with a top-level key, as in
// "pos.x".
std::vector<std::string> LevelRecordGuard::Clean(JsonRecord& objectRecord) {
  std::vector<std::string> changes;
  CleanNode(objectRecord, "", false, "", changes, 0);
  return changes;
}

std::string LevelRecordGuard::Summary(const std::vector<std::string>& changes) {
  constexpr size_t kShown = 4;
  std::string out;
  // Six changes give four phrases and "; and 2 more"; four or fewer give no tail, and none give an
  // empty text.
  for (size_t i = 0; i < changes.size() && i < kShown; ++i) out += (i ? "; " : "") + changes[i];
  if (changes.size() > kShown) out += "; and " + std::to_string(changes.size() - kShown) + " more";
  return out;
}

}  // namespace game
