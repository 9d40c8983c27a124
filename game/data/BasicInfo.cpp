/*
 * Reads the identity and name shared by catalogue elements, and walks their lists so that one bad
 * entry costs only itself. Field errors travel as exceptions: ReadBasic throws, and ReadEntries
 * catches per entry and logs.
 */
#include "game/data/BasicInfo.h"

#include "game/core/Logs.h"
#include "game/data/JsonFields.h"

namespace game {

void BasicInfo::ReadBasic(const nlohmann::json& in, const std::string& path) {
  JsonFields::RequireObject(in, path);
  auto it = in.find("identity");
  // An explicit null counts as missing too.
  if (it == in.end() || it->is_null()) throw JsonFields::Error(JsonFields::Join(path, "identity") + " is missing");
  JsonFields::Read(in, "identity", identity, path);
  JsonFields::Read(in, "name", name, path);
}

void BasicInfo::ReadEntries(const nlohmann::json& in, const char* key, const std::string& path, const char* tag,
                            const std::function<void(const nlohmann::json&, const std::string&)>& read) {
  auto it = in.find(key);
  if (it == in.end() || it->is_null()) return;
  const std::string at = JsonFields::Join(path, key);
  if (!it->is_array()) throw JsonFields::Error(at + " is not a list");
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string itemPath = at + "[" + std::to_string(i) + "]";
    // The try sits inside the loop so later entries are still read. `read` should store its result
    // last, or a rejected entry leaves something behind.
    try {
      read((*it)[i], itemPath);
    } catch (const std::exception& e) {
      Logs::LogError(std::string("[") + tag + "] " + e.what() + "; entry skipped");
    }
  }
}

}  // namespace game
