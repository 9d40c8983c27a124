/*
 * Wraps OpenSSL's digest and random calls and adds hex, base64url and UUID text forms built by
 * hand. Raw bytes travel in std::string and may include zero bytes, so the size counts, not a
 * terminator. When OpenSSL fails, Sha256, RandomBytes and UuidV4 return an empty string.
 */
#include "engine/net/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string Crypto::Sha256(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr)) {
    Log::Error("[Crypto] SHA-256 failed");
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Crypto::Hex(std::string_view bytes) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string Crypto::Base64Url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" becomes "TWFu". Testing i + 2
  // against the size avoids the unsigned wraparound that size - 2 would give on short input.
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One leftover byte gives two characters ("M" is "TQ") and two give three ("Ma" is "TWE"), with
  // the missing low bits as zeros.
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
  } else if (rest == 2) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
  }
  return out;
}

std::optional<std::string> Crypto::Base64UrlDecode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // A single character beyond a multiple of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '-') v = 62;
    else if (c == '_') v = 63;
    else return std::nullopt;
    // At most 12 bits are pending after this; older ones, already written out, shift off the top
    // of the unsigned value.
    acc = acc << 6 | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char(acc >> bits & 0xff);
    }
  }
  return out;
}

std::string Crypto::RandomBytes(size_t count) {
  std::string out(count, '\0');
  // A count of zero skips the generator and returns an empty string without logging an error.
  if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(count)) != 1) {
    Log::Error("[Crypto] the secure random generator failed");
    return {};
  }
  return out;
}

std::string Crypto::UuidV4() {
  std::string b = RandomBytes(16);
  if (b.size() != 16) return {};
  // The masks keep the random low bits: 0xff becomes 0x4f here and 0xbf in byte 8.
  b[6] = char((uint8_t(b[6]) & 0x0f) | 0x40);  // version 4
  b[8] = char((uint8_t(b[8]) & 0x3f) | 0x80);  // RFC 4122 variant
  std::string h = Hex(b);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

}  // namespace engine
