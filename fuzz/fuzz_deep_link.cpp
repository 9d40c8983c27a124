// A deep link: the command-line argument or the address the redirect listener was called with, read for
// its query parameters and written to the log in redacted form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/net/Url.h"
#include "game/online/ZBDLoginController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string url(reinterpret_cast<const char*>(data), size);
  engine::Url::Query(url);
  for (const auto& [k, v] : engine::Url::QueryParams(url)) {
    engine::Url::Unescape(k);
    fuzz::Check(engine::Url::Unescape(engine::Url::Escape(v), false) == v, "escape then unescape keeps a value", v);
  }
  engine::Url::QueryParam(url, "code");
  engine::Url::QueryParam(url, "state");
  engine::Url::ForLog(url);
  game::ZBDLoginController::Redacted(url);
  return 0;
}
