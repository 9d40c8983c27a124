#pragma once
// Proof Key for Code Exchange (RFC 7636) with the S256 method.
#include <string>
#include <string_view>

namespace engine {

class Pkce {
 public:
  // 43 characters of the unreserved alphabet (32 random bytes, base64url). Empty when randomness failed.
  static std::string MakeVerifier();
  // BASE64URL(SHA256(ASCII(verifier))).
  static std::string Challenge(std::string_view verifier);
  // A verifier as RFC 7636 allows: 43 to 128 characters of A-Z a-z 0-9 - . _ ~.
  static bool IsValidVerifier(std::string_view verifier);
  // Whether the verifier is valid and hashes to the challenge (compared in constant time).
  static bool Matches(std::string_view verifier, std::string_view challenge);
};

}  // namespace engine
