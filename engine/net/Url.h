#pragma once
// Address helpers: percent-escaping, exact query-parameter lookup and a log-safe form of an address.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
 public:
  // Percent-escapes everything but the unreserved characters A-Z a-z 0-9 - . _ ~ (RFC 3986).
  static std::string Escape(std::string_view text);
  // Decodes %XX (either case); '+' becomes a space when plusIsSpace (form and query encoding). A broken
  // escape ("%4", "%zz") is kept as written.
  static std::string Unescape(std::string_view text, bool plusIsSpace = true);

  // The query of an address: the text after the first '?' up to a '#'; empty when there is none.
  static std::string_view Query(std::string_view url);
  // Every name=value pair of the query, both decoded, in order. A pair without '=' has an empty value.
  static std::vector<std::pair<std::string, std::string>> QueryParams(std::string_view url);
  // The decoded value of the first parameter whose decoded name equals `name` exactly ("code" does not
  // match "error_code"); nullopt when absent.
  static std::optional<std::string> QueryParam(std::string_view url, std::string_view name);

  // scheme://host[:port]/path, without user info, query or fragment: what may be logged.
  static std::string ForLog(std::string_view url);
};

}  // namespace engine
