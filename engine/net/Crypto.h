#pragma once
// Hashing, encoding and randomness for sign-in flows (OpenSSL underneath).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Crypto {
 public:
  // The 32-byte SHA-256 digest of the bytes.
  static std::string Sha256(std::string_view bytes);
  // Lowercase hex of any bytes.
  static std::string Hex(std::string_view bytes);
  // Base64 with the URL alphabet (-, _) and no padding (RFC 4648 section 5).
  static std::string Base64Url(std::string_view bytes);
  // Accepts the URL alphabet with or without padding; nullopt on anything else.
  static std::optional<std::string> Base64UrlDecode(std::string_view text);
  // Bytes from the operating system's secure generator. Empty when it failed (logged).
  static std::string RandomBytes(size_t count);
  // A random (version 4) UUID in its 36-character lowercase text form.
  static std::string UuidV4();
};

}  // namespace engine
