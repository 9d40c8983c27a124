#pragma once
// A remote configuration value: its text and the readings of it as bool, double and long, each
// false/0 when the text does not read as that type.
#include <cstdint>
#include <string>

namespace game {

class ParseRemoteData {
 public:
  ParseRemoteData() = default;
  explicit ParseRemoteData(std::string text);

  const std::string& StringValue() const { return text; }
  // "true"/"false" or "1"/"0", any case.
  bool BooleanValue() const { return boolValue; }
  double DoubleValue() const { return doubleValue; }
  // A whole number in range only ("3.5" reads 0).
  int64_t LongValue() const { return longValue; }

  bool ReadsAsBool() const { return isBool; }
  bool ReadsAsDouble() const { return isDouble; }
  bool ReadsAsLong() const { return isLong; }

 private:
  std::string text;
  bool boolValue = false, isBool = false;
  double doubleValue = 0;
  bool isDouble = false;
  int64_t longValue = 0;
  bool isLong = false;
};

}  // namespace game
