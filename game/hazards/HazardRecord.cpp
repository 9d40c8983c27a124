/*
 * Reads numbers and nested objects from a level record and replaces unusable ones with a warning.
 * Raw does the parsing and reports whether a number was there; NonNegative and Seconds put their
 * own limits on its result.
 */
#include "game/hazards/HazardRecord.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/core/Logs.h"

namespace game {

double HazardRecord::Raw(const JsonRecord& data, std::string_view key, bool& present) {
  present = false;
  const JsonRecord& v = ObjectInGame::Get(data, key);
  if (v.is_number()) {
    present = true;
    return v.get<double>();
  }
  // Numbers may be written as text: "2.5" reads as 2.5, but "2.5x" leaves characters unread and
  // counts as absent.
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // An empty text has to be caught by itself, as its end is reached at once and it would pass
    // for a 0.
    if (s.empty() || !end || *end != 0) return 0;
    present = true;
    return d;
  }
  return 0;
}

float HazardRecord::NonNegative(const JsonRecord& data, std::string_view key, float current, float fallback,
                                const std::string& tag) {
  bool present = false;
  double v = Raw(data, key, present);
  if (!present) return current;
  // The finite test is needed because strtod accepts "nan" and "inf". Values over a million are
  // refused as well.
  if (!std::isfinite(v) || v < 0 || v > 1e6) {
    Logs::LogWarning("[" + tag + "] \"" + std::string(key) + "\" " + ObjectInGame::Get(data, key).dump() +
                     " is no usable value; using " + std::to_string(fallback));
    return fallback;
  }
  return float(v);
}

float HazardRecord::Seconds(const JsonRecord& data, std::string_view key, float current, const std::string& tag) {
  bool present = false;
  double v = Raw(data, key, present);
  if (!present) return current;
  // Unlike NonNegative, no upper limit applies here.
  if (!std::isfinite(v) || v < 0) {
    Logs::LogWarning("[" + tag + "] \"" + std::string(key) + "\" " + ObjectInGame::Get(data, key).dump() +
                     " is no time; using 0");
    return 0;
  }
  return float(v);
}

const JsonRecord& HazardRecord::Object(const JsonRecord& data, std::string_view key, const std::string& tag,
                                       bool required) {
  // Static, because a reference to it is returned and must outlive the call.
  static const JsonRecord empty = JsonRecord::object();
  const JsonRecord& v = ObjectInGame::Get(data, key);
  if (v.is_object()) return v;
  if (required || !v.is_null())
    Logs::LogWarning("[" + tag + "] \"" + std::string(key) + "\" is not an object record; reading an empty one");
  return empty;
}

}  // namespace game
