// A cloud-script result as the account service answers it: {type, success, data}, data often JSON
// inside a string ("getUserData" gives a record).
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "game/online/ResponseData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto r = game::ResponseData::Parse(text, "[fuzz]")) {
    r->DataInt();
    // The data of getUserData and of the scripts that answer JSON in a string is read again as JSON.
    const auto inner = nlohmann::json::parse(r->data, nullptr, false);
    (void)inner;
    // Without data there is no JSON text; with it, the text is JSON again.
    fuzz::Check(r->dataJson.empty() || !nlohmann::json::parse(r->dataJson, nullptr, false).is_discarded(),
                "dataJson is JSON", r->dataJson);
  }
  return 0;
}
