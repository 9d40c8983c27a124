/*
 * Turns addresses and query text into safe or readable forms by scanning them byte by byte,
 * without shared state. Escape and Unescape convert single components. QueryParams cuts out the
 * query, splits it and only then decodes each piece, and QueryParam searches that list. ForLog
 * works on the raw address and decodes nothing.
 */
#include "engine/net/Url.h"

namespace engine {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Url::Escape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps bytes from 0x80 up positive, so the shift below yields 0 to 15. Each
  // byte of a multi-byte character is escaped separately: C3 A9 becomes "%C3%A9".
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Url::Unescape(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie inside the text: in "%41" i + 2 is 2 and the size 3, so it decodes to
    // 'A', while "%4" falls through and is copied.
    if (c == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += char(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    // Only a literal '+' gets here. An escaped one, "%2B", was decoded above and stays a plus.
    out += (c == '+' && plusIsSpace) ? ' ' : c;
  }
  return out;
}

std::string_view Url::Query(std::string_view url) {
  size_t q = url.find('?');
  if (q == std::string_view::npos) return {};
  // The result is a view into the caller's text and must not outlive it.
  std::string_view rest = url.substr(q + 1);
  size_t hash = rest.find('#');
  return hash == std::string_view::npos ? rest : rest.substr(0, hash);
}

std::vector<std::pair<std::string, std::string>> Url::QueryParams(std::string_view url) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string_view q = Query(url);
  while (!q.empty()) {
    size_t amp = q.find('&');
    // Without a '&', amp is npos and substr takes all that is left; the next line then empties q
    // and ends the loop.
    std::string_view pair = q.substr(0, amp);
    q = amp == std::string_view::npos ? std::string_view() : q.substr(amp + 1);
    // Skips the gaps in "a=1&&b=2" or after a trailing '&'.
    if (pair.empty()) continue;
    // Splitting comes before decoding, so an escaped '&' or '=' stays part of its value. Only the
    // first '=' separates: "a=b=c" gives "a" and "b=c".
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos)
      out.emplace_back(Unescape(pair), std::string());
    else
      out.emplace_back(Unescape(pair.substr(0, eq)), Unescape(pair.substr(eq + 1)));
  }
  return out;
}

std::optional<std::string> Url::QueryParam(std::string_view url, std::string_view name) {
  for (auto& [n, v] : QueryParams(url))
    if (n == name) return std::move(v);
  return std::nullopt;
}

std::string Url::ForLog(std::string_view url) {
  size_t end = url.find_first_of("?#");
  std::string_view base = url.substr(0, end);
  size_t scheme = base.find("://");
  size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  size_t pathStart = base.find('/', authorityStart);
  std::string_view authority = base.substr(authorityStart, pathStart == std::string_view::npos
                                                               ? std::string_view::npos
                                                               : pathStart - authorityStart);
  // The search covers the authority alone, so an '@' in the path is kept.
  size_t at = authority.rfind('@');
  std::string out(base.substr(0, authorityStart));
  out += at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (pathStart != std::string_view::npos) out += base.substr(pathStart);
  return out;
}

}  // namespace engine
