#pragma once
// Reading hazard keys that a broken record could set to nonsense. Each reader logs what it mends under
// the kind's tag ("[Fan] ...") and answers a value the kind can live with: a level never crashes on it.
#include <string>
#include <string_view>

#include "game/level/ObjectInGame.h"

namespace game {

class HazardRecord {
 public:
  // The number under key as written, NaN and infinities included; `present` is false without one.
  static double Raw(const JsonRecord& data, std::string_view key, bool& present);
  // A size, radius, force or speed: a negative or non-finite value gives `fallback` (logged); a missing
  // key keeps `current` (the template's value).
  static float NonNegative(const JsonRecord& data, std::string_view key, float current, float fallback,
                           const std::string& tag);
  // A time: negative reads 0 (logged); missing keeps `current`.
  static float Seconds(const JsonRecord& data, std::string_view key, float current, const std::string& tag);
  // A nested object record; anything else (missing, a number, an array) answers an empty record, logged
  // when the key was there or `required`.
  static const JsonRecord& Object(const JsonRecord& data, std::string_view key, const std::string& tag,
                                  bool required = true);
};

}  // namespace game
