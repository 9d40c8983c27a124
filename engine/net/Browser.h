#pragma once
// Opens an address in the system browser: xdg-open started directly with the address as its one
// argument (no shell, so nothing in the address is interpreted). Only http and https addresses.
#include <functional>
#include <string>

namespace engine {

class Browser {
 public:
  // Answers whether the browser was asked to open it. Logs the address without its query.
  static bool Open(const std::string& url);

  // Replaces the opening (tests capture the address instead); nullptr restores it. Returns the previous.
  using Hook = std::function<bool(const std::string& url)>;
  static Hook SetOpenHook(Hook hook);
};

}  // namespace engine
