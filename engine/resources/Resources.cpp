/*
 * Turns asset paths into shared documents, texts and data objects, and builds object trees from
 * them. A lookup answers from one process-wide cache or reads the file and stores the result; a
 * failed load stores nothing, so the next call tries the file again. Template calls go on through
 * LoadTemplate to a TemplateBuilder working inside an engine batch, whose end lets the hooks run.
 * Linting builds in the same way, but in a separate engine, and collects the problems instead of
 * logging them.
 */
#include "engine/resources/Resources.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A filled plain form also marks the entry as used as a template, which makes UnloadUnused keep
// it.
struct JsonEntry {
  std::shared_ptr<const ordered_json> doc;
  std::shared_ptr<const json> plain;  // the same document for the template builder, made on demand
};

// The mutex guards the three maps and is held for map work alone; files are read, parsed and
// converted outside it, so a slow file does not block other lookups. Text is keyed by path and
// extension, data by path and C++ type.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, JsonEntry> json;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const std::string>> text;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> data;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

// "ObjectIngame/PullBar.json" and "./ObjectIngame/PullBar" name the same asset.
std::string Key(const std::string& path) {
  // Leading "./" is stripped repeatedly, then one ".json" at the end: "././A.json" becomes "A".
  // The length test keeps a bare ".json" from becoming an empty key.
  std::string k = path;
  while (k.rfind("./", 0) == 0) k = k.substr(2);
  if (k.size() > 5 && k.compare(k.size() - 5, 5, ".json") == 0) k.resize(k.size() - 5);
  return k;
}

bool ReadAsset(const std::string& key, const std::string& ext, std::string& text, std::string& error) {
  // A path with a NUL byte is refused before Resolve sees it, because C file functions would end
  // the name there.
  std::string full = key.find('\0') == std::string::npos ? Assets::Resolve(key, ext) : std::string();
  if (full.empty()) {
    error = "refused: the path is empty or leaves assets/";
    return false;
  }
  if (!Assets::ReadText(key, ext, text)) {
    error = "not found (" + full + ")";
    return false;
  }
  return true;
}

std::shared_ptr<const ordered_json> ParseAsset(const std::string& key, std::string& error) {
  std::string text;
  if (!ReadAsset(key, ".json", text, error)) return nullptr;
  try {
    return std::make_shared<const ordered_json>(ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true));
  } catch (const std::exception& e) {
    error = std::string("malformed JSON: ") + e.what();
  }
  return nullptr;
}

// Loads (or finds) the document; no logging.
std::shared_ptr<const ordered_json> Document(const std::string& key, std::string& error) {
  Cache& c = TheCache();
  {
    std::lock_guard lock(c.mutex);
    auto it = c.json.find(key);
    if (it != c.json.end()) return it->second.doc;
  }
  // Two threads may both miss and parse the same file. try_emplace keeps the entry that came first
  // and both callers get that one, so they share a single document.
  auto doc = ParseAsset(key, error);
  if (!doc) return nullptr;
  std::lock_guard lock(c.mutex);
  auto [it, inserted] = c.json.try_emplace(key, JsonEntry{doc, nullptr});
  return it->second.doc;
}

// Ending in the destructor closes the batch on early returns and exceptions too; a copy would end
// it twice, hence the deleted copies.
class BatchScope {
 public:
  explicit BatchScope(Engine& e) : e_(e) { e_.BeginBatch(); }
  ~BatchScope() { e_.EndBatch(); }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  Engine& e_;
};

struct Placement {
  Vec3 position;
  Vec3 euler;
};

// The key's presence decides, whatever its type, so LintDocument can report an "objects" that is
// not a list instead of reading the file as a template.
bool IsSceneFile(const json& doc) { return doc.is_object() && doc.contains("objects"); }

// Builds one template as a new root inside a batch, so Awake/OnEnable run only once it is complete.
GameObject* BuildRoot(const json& doc, const std::string& source, GameObject* parent, bool worldPositionStays,
                      const Placement* place) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("[Resources] cannot instantiate '" + source + "': no engine is running");
    return nullptr;
  }
  ReferenceResolver refs;
  TemplateBuilder builder(refs, nullptr);
  GameObject* root = nullptr;
  // Declared after refs and builder so that it is destroyed first: the batch ends, and hooks run,
  // while both still exist. By then a successful root is parented, placed and has its references
  // bound.
  BatchScope batch(*engine);
  try {
    root = builder.Build(doc, source, TemplateBuilder::LastSegment(source), nullptr);
    if (root) {
      // Parent before placement: the placement is in world values, which a later parenting without
      // worldPositionStays would shift.
      if (parent) root->transform().SetParent(&parent->transform(), worldPositionStays);
      if (place) {
        root->transform().SetPosition(place->position);
        root->transform().SetEulerAngles(place->euler);
      }
      builder.ResolveReferences();
    }
  } catch (const std::exception& e) {
    Log::Error("[Resources] instantiating '" + source + "' failed: " + e.what());
    if (root) {
      // Never deleted inside the batch (it still lists the components): switched off, gone at frame end.
      root->SetActive(false);
      Destroy(root);
    }
    root = nullptr;
  }
  if (!root) Log::Error("[Resources] could not instantiate '" + source + "'");
  return root;
}

std::vector<std::string> LintDocument(const json& doc, const std::string& source) {
  std::vector<std::string> problems;
  // A throw-away engine: the batch is never ended, so no hook runs, and its destructor deletes the objects.
  Engine scratch;
  scratch.BeginBatch();
  ReferenceResolver refs;
  TemplateBuilder builder(refs, &problems);
  try {
    if (IsSceneFile(doc)) {
      const json& objects = doc["objects"];
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") builder.Report(source + ": unknown key '" + it.key() + "'");
      if (!objects.is_array())
        builder.Report(source + ": objects: expected a list");
      else
        for (const json& o : objects) builder.Build(o, source, "GameObject", nullptr);
    } else {
      builder.Build(doc, source, TemplateBuilder::LastSegment(source), nullptr);
    }
    // References are bound after the last object is built, so one may point to an object further
    // down the file.
    builder.ResolveReferences();
  } catch (const std::exception& e) {
    problems.push_back(source + ": linting stopped: " + e.what());
  }
  return problems;
}

}  // namespace

// ---- cache ----

std::shared_ptr<const ordered_json> Resources::LoadJson(const std::string& path) {
  std::string key = Key(path), error;
  auto doc = Document(key, error);
  if (!doc) Log::Error("[Resources] cannot load '" + path + "': " + error);
  return doc;
}

std::shared_ptr<const json> Resources::LoadTemplate(const std::string& path, std::string* error) {
  std::string key = Key(path), err;
  auto doc = Document(key, err);
  if (!doc) {
    if (error)
      *error = err;
    else
      Log::Error("[Resources] cannot load '" + path + "': " + err);
    return nullptr;
  }
  Cache& c = TheCache();
  {
    std::lock_guard lock(c.mutex);
    auto it = c.json.find(key);
    // The entry must still hold the document fetched above: an Unload and reload in between may
    // have put another one under this key, and its plain form would not match.
    if (it != c.json.end() && it->second.doc == doc && it->second.plain) return it->second.plain;
  }
  auto plain = std::make_shared<const json>(*doc);
  std::lock_guard lock(c.mutex);
  auto it = c.json.find(key);
  if (it != c.json.end() && it->second.doc == doc) {
    // Another thread may have converted meanwhile; its copy then wins. If the entry is gone or
    // replaced, the caller gets its own conversion uncached.
    if (!it->second.plain) it->second.plain = plain;
    return it->second.plain;
  }
  return plain;
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& path, const std::string& ext) {
  Cache& c = TheCache();
  // The path is used as given, without Key, so "./A" and "A" are cached as two texts.
  auto key = std::make_pair(path, ext);
  {
    std::lock_guard lock(c.mutex);
    auto it = c.text.find(key);
    if (it != c.text.end()) return it->second;
  }
  std::string text, error;
  if (!ReadAsset(path, ext, text, error)) {
    Log::Error("[Resources] cannot load '" + path + ext + "': " + error);
    return nullptr;
  }
  auto shared = std::make_shared<const std::string>(std::move(text));
  std::lock_guard lock(c.mutex);
  return c.text.try_emplace(key, shared).first->second;
}

bool Resources::Exists(const std::string& path, const std::string& ext) {
  // Key would cut a ".json" that is part of the name when another extension follows.
  std::string key = ext == ".json" ? Key(path) : path;
  return key.find('\0') == std::string::npos && Assets::Exists(key, ext);
}

void Resources::Unload(const std::string& path) {
  Cache& c = TheCache();
  std::string key = Key(path);
  std::lock_guard lock(c.mutex);
  c.json.erase(key);
  // Texts are stored under the caller's spelling, so both that and the key are compared, whatever
  // the extension.
  std::erase_if(c.text, [&](auto& e) { return e.first.first == path || e.first.first == key; });
  std::erase_if(c.data, [&](auto& e) { return e.first.first == key; });
}

size_t Resources::UnloadUnused() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  size_t n = 0;
  // A count of 1 means that the cache is the last holder. New holders get their pointer under the
  // same mutex, so the count cannot rise between the test and the erase.
  n += std::erase_if(c.json, [](auto& e) { return !e.second.plain && e.second.doc.use_count() <= 1; });
  n += std::erase_if(c.text, [](auto& e) { return e.second.use_count() <= 1; });
  n += std::erase_if(c.data, [](auto& e) { return e.second.use_count() <= 1; });
  return n;
}

void Resources::ClearCache() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  c.json.clear();
  c.text.clear();
  c.data.clear();
}

// Counts entries, not paths: a file read through LoadData adds one for its document and one for
// the parsed object.
size_t Resources::CachedCount() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  return c.json.size() + c.text.size() + c.data.size();
}

std::shared_ptr<const void> Resources::FindData(const std::string& path, std::type_index type) {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  auto it = c.data.find({Key(path), type});
  return it == c.data.end() ? nullptr : it->second;
}

void Resources::StoreData(const std::string& path, std::type_index type, std::shared_ptr<const void> data) {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  // Assignment replaces an earlier object, whereas documents and texts keep the first one stored.
  // Holders of the old object keep it alive.
  c.data[{Key(path), type}] = std::move(data);
}

void Resources::ReportDataError(const std::string& path, const std::string& message) {
  Log::Error("[Resources] data '" + path + "' not loaded: " + message);
}

// ---- templates ----

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent, bool worldPositionStays) {
  auto doc = LoadTemplate(path, nullptr);
  if (!doc) {
    Log::Error("[Resources] could not instantiate '" + path + "'");
    return nullptr;
  }
  return BuildRoot(*doc, Key(path), parent, worldPositionStays, nullptr);
}

GameObject* Resources::Instantiate(const std::string& path, Vec3 position, Vec3 euler, GameObject* parent) {
  auto doc = LoadTemplate(path, nullptr);
  if (!doc) {
    Log::Error("[Resources] could not instantiate '" + path + "'");
    return nullptr;
  }
  Placement place{position, euler};
  // worldPositionStays can be false because the placement overwrites position and rotation after
  // parenting.
  return BuildRoot(*doc, Key(path), parent, false, &place);
}

GameObject* Resources::InstantiateJson(const json& tmpl, const std::string& source, GameObject* parent) {
  return BuildRoot(tmpl, source, parent, false, nullptr);
}

bool Resources::InstantiateAll(const std::string& path, std::vector<GameObject*>* roots) {
  auto doc = LoadTemplate(path, nullptr);
  if (!doc) return false;
  const std::string source = Key(path);
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    Log::Error("[Resources] '" + source + "' is not a scene file: expected {\"objects\": [...]}");
    return false;
  }
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("[Resources] cannot build '" + source + "': no engine is running");
    return false;
  }
  ReferenceResolver refs;
  TemplateBuilder builder(refs, nullptr);
  // One batch and one resolver serve the whole file, so references can reach other roots and hooks
  // wait for the last object.
  BatchScope batch(*engine);
  try {
    for (auto it = doc->begin(); it != doc->end(); ++it)
      if (it.key() != "objects") builder.Report(source + ": unknown key '" + it.key() + "'", true);
    for (const json& o : (*doc)["objects"]) {
      // An object that comes back null is left out and the rest go on. roots is filled before the
      // batch ends, thus before the hooks run.
      GameObject* root = builder.Build(o, source, "GameObject", nullptr);
      if (root && roots) roots->push_back(root);
    }
    builder.ResolveReferences();
  } catch (const std::exception& e) {
    Log::Error("[Resources] building '" + source + "' stopped: " + e.what());
  }
  return true;
}

std::vector<std::string> Resources::Lint(const std::string& path) {
  std::string error;
  // Passing error keeps a load failure out of this call's log and makes it the single entry of the
  // result.
  auto doc = LoadTemplate(path, &error);
  if (!doc) return {Key(path) + ": cannot load: " + error};
  return LintDocument(*doc, Key(path));
}

std::vector<std::string> Resources::LintJson(const json& tmpl, const std::string& source) {
  return LintDocument(tmpl, source);
}

}  // namespace engine
