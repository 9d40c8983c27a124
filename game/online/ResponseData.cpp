/*
 * Checks and unpacks the JSON a cloud script returns, then reads counts out of its text. `Parse`
 * rejects a malformed record as a whole, so callers never see one half filled.
 */
#include "game/online/ResponseData.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

std::optional<ResponseData> ResponseData::Parse(const std::string& text, const char* tag) {
  // With exceptions off, broken JSON yields a discarded value, which is not an object and fails
  // the check below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto type = j.is_object() ? j.find("type") : j.end();
  auto success = j.is_object() ? j.find("success") : j.end();
  if (!j.is_object() || type == j.end() || !type->is_string() || success == j.end() || !success->is_boolean()) {
    engine::Log::Warning(std::string(tag) + " cloud script result is not a {type, success, data} record; ignored");
    return std::nullopt;
  }
  ResponseData r;
  r.type = type->get<std::string>();
  r.success = success->get<bool>();
  auto data = j.find("data");
  if (data != j.end()) {
    if (data->is_string()) r.data = data->get<std::string>();
    r.dataJson = data->dump();
  }
  return r;
}

std::optional<int> ResponseData::DataInt() const {
  int v = 0;
  const char* b = data.data();
  const char* e = b + data.size();
  // `from_chars` stops at the first non-digit, so "12x" reads 12 but leaves `p` short of `e` and
  // is refused.
  auto [p, ec] = std::from_chars(b, e, v);
  if (data.empty() || ec != std::errc() || p != e) return std::nullopt;
  return v;
}

}  // namespace game
