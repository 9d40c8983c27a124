/*
 * Makes sign-in verifiers and checks them against their challenge, the base64url form of the
 * verifier's SHA-256 digest.
 */
#include "engine/net/Pkce.h"

#include <openssl/crypto.h>

#include "engine/net/Crypto.h"

namespace engine {

std::string Pkce::MakeVerifier() {
  // 32 bytes encode to 43 characters, the shortest length IsValidVerifier accepts; a failed
  // generator gives an empty verifier.
  std::string bytes = Crypto::RandomBytes(32);
  return bytes.size() == 32 ? Crypto::Base64Url(bytes) : std::string();
}

std::string Pkce::Challenge(std::string_view verifier) { return Crypto::Base64Url(Crypto::Sha256(verifier)); }

bool Pkce::IsValidVerifier(std::string_view verifier) {
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  for (char c : verifier) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
              c == '_' || c == '~';
    if (!ok) return false;
  }
  return true;
}

bool Pkce::Matches(std::string_view verifier, std::string_view challenge) {
  if (!IsValidVerifier(verifier)) return false;
  std::string expected = Challenge(verifier);
  // Sizes are compared first because CRYPTO_memcmp reads the same count from both; its running
  // time does not reveal where they differ.
  return expected.size() == challenge.size() && CRYPTO_memcmp(expected.data(), challenge.data(), expected.size()) == 0;
}

}  // namespace engine
