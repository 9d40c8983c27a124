#pragma once
// The settings file: every outside address, key, id and tunable the engine and game read, with its
// documented default in assets/Settings/settings.json. An optional override file in the data folder
// replaces single keys. Keys are flat strings ("remote.Test", "web.timeoutSeconds"); top-level keys
// starting with '_' ("_doc") are documentation, not settings.
//
// Values are never logged (some are secrets); keys and file names are.
#include <cstdint>
#include <string>

namespace engine {

class Settings {
 public:
  // Replaces every value: the defaults file, then each key of the override file (which may be absent;
  // an empty path skips it). A missing defaults file or a malformed file of either kind is logged with
  // its name; a malformed override is ignored as a whole, so the defaults stay in force.
  static void Load(const std::string& defaultsPath, const std::string& overridePath);
  // Forgets every value (tests).
  static void Clear();

  static bool Has(const std::string& key);
  // Strings answer as written; numbers and bools answer their JSON text.
  static std::string GetString(const std::string& key, const std::string& def = "");
  // Integers, and strings holding a whole integer ("-1"). Anything else answers def (logged once).
  static int GetInt(const std::string& key, int def = 0);
  // Numbers and numeric strings.
  static float GetFloat(const std::string& key, float def = 0.0f);
  // true/false, 0/1 and the strings "true"/"false"/"1"/"0".
  static bool GetBool(const std::string& key, bool def = false);

  static void Set(const std::string& key, const std::string& value);
  static void Set(const std::string& key, const char* value);
  static void Set(const std::string& key, int value);
  static void Set(const std::string& key, int64_t value);
  static void Set(const std::string& key, double value);
  static void Set(const std::string& key, bool value);

  // The boot-time remote configuration of the engine's own switches. Desktop has no remote service for
  // them, so this reads the setting "remote.<key>".
  static std::string RemoteSetting(const std::string& key, const std::string& def);
};

}  // namespace engine
