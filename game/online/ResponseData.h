#pragma once
// A cloud script's result record {type, success, data}. `data` is text for every script but
// "getUserData", whose data is a record; its JSON text is kept in dataJson either way.
#include <optional>
#include <string>

namespace game {

struct ResponseData {
  std::string type;
  bool success = false;
  std::string data;      // the text when data is a string, else empty
  std::string dataJson;  // data as JSON text

  // nullopt (logged with the tag) when the text is not an object with a string type and a bool success.
  static std::optional<ResponseData> Parse(const std::string& json, const char* tag);
  // The whole integer in data ("12"); nullopt for anything else ("", "1.5", "12x", out of range).
  std::optional<int> DataInt() const;
};

}  // namespace game
