/*
 * Stores typed values in the preference store under scrambled keys and checks them on the way
 * back. A setter turns its value into text, Encode adds type and checksum, and the scrambled,
 * Base64-coded record is saved under StoredKey. A getter runs the same path backwards through
 * Decode, which gives nothing for a missing or unusable record, so the caller's default is
 * returned. Both directions must agree on secret, purpose strings and byte order, or values
 * already saved stop reading. The warned_ set is shared by getters and setters and keeps warnings
 * to one per key between writes.
 */
#include "game/core/ScrambledPrefs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kKeyPrefix = "~1";

// Stored values were scrambled from this starting value (one digit short of FNV's own): it must stay.
uint64_t Fnv64(const std::string& s) { return engine::Fnv1a64(s, 1469598103934665603ull); }

// Keyed XOR: the same call scrambles and unscrambles.
std::string Xor(const std::string& bytes, const std::string& secret, const std::string& purpose) {
  // The separator keeps the two parts apart, so "ab" with "c" and "a" with "bc" seed different
  // streams.
  uint64_t state = Fnv64(secret + '\x1f' + purpose);
  std::string out = bytes;
  uint64_t word = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // One word covers eight bytes, lowest byte first: byte 9 is mixed with bits 8 to 15 of the
    // second word.
    if (i % 8 == 0) {
      // splitmix64
      state += 0x9e3779b97f4a7c15ull;
      uint64_t z = state;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = z ^ (z >> 31);
    }
    out[i] = char(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(word >> (8 * (i % 8))));
  }
  return out;
}

std::string ChecksumBytes(uint32_t c) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((c >> (8 * i)) & 0xFF);
  return out;
}

std::string Signed(const std::string& key, char type, const std::string& text) {
  // The key is part of the hashed bytes but not of the record, so Decode must be given the same
  // key to get a matching checksum.
  return key + '\0' + type + text;
}

}  // namespace

ScrambledPrefs::ScrambledPrefs(engine::Preferences& store, std::string secret)
    : store_(&store), secret_(std::move(secret)) {}

// ---- codec ----
std::string ScrambledPrefs::Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The uint8_t casts matter where char is signed: byte 0xFF would otherwise widen to 0xFFFFFFFF
    // and spoil its neighbours' bits.
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // Zero, one or two bytes are left; the single byte 0x41 becomes "QQ==".
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> ScrambledPrefs::Base64Decode(const std::string& text) {
  // Empty text passes and decodes to an empty string, which Decode then turns down by its length.
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int pad = 0;
    // Padding counts only in the last group. Elsewhere '=' has no value and fails the decode, as
    // does "A===", whose second character must be a real digit.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + size_t(k)];
      int v = 0;
      if (k >= 4 - pad) {
        if (c != '=') return std::nullopt;
      } else {
        v = value(c);
        if (v < 0) return std::nullopt;
      }
      n = n << 6 | uint32_t(v);
    }
    // For "QQ==" n is 0x410000 and pad is 2, so only the top byte, 0x41, is written.
    out += char((n >> 16) & 0xFF);
    if (pad < 2) out += char((n >> 8) & 0xFF);
    if (pad < 1) out += char(n & 0xFF);
  }
  return out;
}

uint32_t ScrambledPrefs::Checksum(const std::string& bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    // XOR comes before the multiply; swapping them would change the sums and make saved records
    // fail.
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::string ScrambledPrefs::StoredKey(const std::string& key) const {
  return kKeyPrefix + Base64Encode(Xor(key, secret_, "key"));
}

std::string ScrambledPrefs::Encode(const std::string& key, char type, const std::string& text) const {
  std::string record = type + text + ChecksumBytes(Checksum(Signed(key, type, text)));
  return Base64Encode(Xor(record, secret_, "val:" + key));
}

void ScrambledPrefs::WarnOnce(const std::string& key, const char* why) const {
  // A failed insert means this key has already been reported.
  if (!warned_.insert(key).second) return;
  engine::Log::Warning("[ScrambledPrefs] stored value of \"" + key + "\" " + why + " (default used)");
}

std::optional<std::string> ScrambledPrefs::Decode(const std::string& key, char type) const {
  const std::string stored = StoredKey(key);
  if (!store_->HasKey(stored)) return std::nullopt;
  std::optional<std::string> raw = Base64Decode(store_->GetString(stored, ""));
  // Five bytes are the least a record holds: one type byte, empty text and four checksum bytes.
  // The test also keeps size() - 5 below from wrapping round.
  if (!raw || raw->size() < 5) {
    WarnOnce(key, "is not readable");
    return std::nullopt;
  }
  std::string record = Xor(*raw, secret_, "val:" + key);
  const char storedType = record[0];
  std::string text = record.substr(1, record.size() - 5);
  // The checksum is taken with the stored type, so an intact record of another type passes here
  // and gets its own message below.
  if (record.substr(record.size() - 4) != ChecksumBytes(Checksum(Signed(key, storedType, text)))) {
    WarnOnce(key, "fails its checksum");
    return std::nullopt;
  }
  if (storedType != type) {
    WarnOnce(key, "holds another type");
    return std::nullopt;
  }
  return text;
}

// ---- typed access ----
float ScrambledPrefs::GetFloat(const std::string& key, float def) const {
  auto text = Decode(key, 'f');
  if (!text) return def;
  float v = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  // Parsing stops at the first character it can't use, so "12x" yields 12 without an error; the
  // end test rejects it. "inf" and "nan" do parse, hence the isfinite test.
  if (ec != std::errc() || end != text->data() + text->size() || !std::isfinite(v)) {
    WarnOnce(key, "is not a number");
    return def;
  }
  return v;
}

int ScrambledPrefs::GetInt(const std::string& key, int def) const {
  auto text = Decode(key, 'i');
  if (!text) return def;
  int v = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  if (ec != std::errc() || end != text->data() + text->size()) {
    WarnOnce(key, "is not a whole number");
    return def;
  }
  return v;
}

std::string ScrambledPrefs::GetString(const std::string& key, const std::string& def) const {
  auto text = Decode(key, 's');
  return text ? *text : def;
}

bool ScrambledPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    engine::Log::Warning("[ScrambledPrefs] refused a non-finite value for \"" + key + "\" (not stored)");
    return false;
  }
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest exact text, whatever the locale
  if (ec != std::errc()) return false;
  // Cleared before the store answers, so even a failed write lets the next unusable read warn
  // again.
  warned_.erase(key);
  return store_->SetString(StoredKey(key), Encode(key, 'f', std::string(buf, end)));
}

bool ScrambledPrefs::SetInt(const std::string& key, int value) {
  warned_.erase(key);
  return store_->SetString(StoredKey(key), Encode(key, 'i', std::to_string(value)));
}

bool ScrambledPrefs::SetString(const std::string& key, const std::string& value) {
  warned_.erase(key);
  return store_->SetString(StoredKey(key), Encode(key, 's', value));
}

// Tells only that an entry exists; a getter may still return its default for it.
bool ScrambledPrefs::HasKey(const std::string& key) const { return store_->HasKey(StoredKey(key)); }

bool ScrambledPrefs::DeleteKey(const std::string& key) { return store_->DeleteKey(StoredKey(key)); }

}  // namespace game
