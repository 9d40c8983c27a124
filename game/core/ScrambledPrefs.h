#pragma once
// A wrapper of the preference store that keeps keys and values unreadable to someone browsing the
// database, and notices a value edited by hand. Obfuscation, not security: the secret ships in the game.
//
// Scheme (version 1), with S(p) the byte stream of a splitmix64 generator seeded by the 64-bit FNV-1a
// hash of secret + '\x1f' + p:
//   stored key   = "~1" + Base64(plain key XOR S("key"))
//   record       = type byte ('f' float, 'i' int, 's' string) + value text + checksum, where the checksum
//                  is the 32-bit FNV-1a hash (4 bytes, little end first) of plain key + '\0' + type byte +
//                  value text; a float is written as its shortest text that reads back exactly
//   stored value = Base64(record XOR S("val:" + plain key)), kept as a string
// The value's stream and checksum depend on the plain key, so a value copied under another key does not
// decode. A value that is not Base64, fails its checksum, holds another type or does not parse reads as
// the caller's default (logged once per key by each wrapper until it writes that key; the stored text is
// left as it is).
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

class ScrambledPrefs {
 public:
  static constexpr const char* kDefaultSecret = "PinTower.prefs.7c1e";

  explicit ScrambledPrefs(engine::Preferences& store, std::string secret = kDefaultSecret);

  float GetFloat(const std::string& key, float def = 0.0f) const;
  int GetInt(const std::string& key, int def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  // Answer whether the store committed the value. Non-finite floats are refused (logged).
  bool SetFloat(const std::string& key, float value);
  bool SetInt(const std::string& key, int value);
  bool SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  bool DeleteKey(const std::string& key);

  // The key as it is written in the store.
  std::string StoredKey(const std::string& key) const;
  engine::Preferences& store() const { return *store_; }

  // The codec, exposed for tests and tools.
  static std::string Base64Encode(const std::string& bytes);
  static std::optional<std::string> Base64Decode(const std::string& text);  // strict: padded, no spaces
  static uint32_t Checksum(const std::string& bytes);

 private:
  std::string Encode(const std::string& key, char type, const std::string& text) const;
  // The value text, or nothing (logged once) when the stored value is unusable.
  std::optional<std::string> Decode(const std::string& key, char type) const;
  void WarnOnce(const std::string& key, const char* why) const;

  engine::Preferences* store_;
  std::string secret_;
  mutable std::set<std::string> warned_;
};

}  // namespace game
