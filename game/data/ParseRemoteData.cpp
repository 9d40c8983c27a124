/*
 * Reads one text as bool, double and long at construction, so the getters only return stored
 * results. The readings are independent: "1" is true, 1.0 and 1, while "3.5" is a double alone.
 * Each has its own flag, which tells a real false or 0 from a text that failed.
 */
#include "game/data/ParseRemoteData.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
bool Blank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

ParseRemoteData::ParseRemoteData(std::string value) : text(std::move(value)) {
  const std::string l = Lower(text);
  if (l == "true" || l == "1") {
    boolValue = isBool = true;
  } else if (l == "false" || l == "0") {
    isBool = true;
  }
  // Without this an empty text would pass as the number 0, since strtod stops at once on the
  // terminating zero.
  if (Blank(text)) return;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(begin, &end);
  // The whole text has to be used up, so "12abc" is refused; errno catches a value out of range
  // and isfinite refuses "inf" and "nan".
  if (end && *end == '\0' && errno == 0 && std::isfinite(d)) {
    doubleValue = d;
    isDouble = true;
  }
  errno = 0;
  const long long n = std::strtoll(begin, &end, 10);
  if (end && *end == '\0' && errno == 0) {
    longValue = n;
    isLong = true;
  }
}

}  // namespace game
