#pragma once
// What every element of an authored catalogue carries: its identity (the number saved records and
// lookups use) and a display name.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class BasicInfo {
 public:
  int identity = 0;
  std::string name;

  int Identity() const { return identity; }
  const std::string& Name() const { return name; }

  // Reads the list under `key` entry by entry: an entry that `read` rejects (it throws) is logged with
  // `tag` and its path and left out, so one bad skin does not cost the whole catalogue. A missing list
  // reads as empty; a value that is not a list throws JsonFields::Error.
  static void ReadEntries(const nlohmann::json& in, const char* key, const std::string& path, const char* tag,
                          const std::function<void(const nlohmann::json& item, const std::string& itemPath)>& read);

 protected:
  // "identity" is required (a missing one would silently read as 0 and shadow the real entry 0);
  // "name" is optional. Throws JsonFields::Error naming the field.
  void ReadBasic(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
