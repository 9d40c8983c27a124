#pragma once
// The resource store: JSON and text assets by path under assets/ without extension ("ObjectIngame/PullBar"
// -> assets/ObjectIngame/PullBar.json), parsed once and cached for the run; templates instantiated into
// the scene; parsed data assets cached per path.
//
// Template format (components and their fields come from the ComponentRegistry, engine/core/Reflection.h):
//   { "name": "PullBar", "tag": "Bar", "layer": "Default" (or 0..31), "active": true,
//     "transform": { "pos": [x, y(, z)], "rot": [x, y(, z)], "scl": [x, y(, z)] },
//     "components": [ { "type": "PullBar", "enabled": true, "speed": 2, "knob": "@Knob" } ],
//     "children": [ { "name": "Knob", ... },
//                   { "template": "ObjectIngame/Knob", "name": "Knob2", "transform": {...}, "active": false } ] }
// A child (or a whole file) with "template" builds that template and then applies the overrides given
// next to it: name, tag, layer, active and transform keys (each of pos/rot/scl replaces the template's),
// and any "components"/"children" listed are added. Two numbers for pos/rot/scl set x and y and keep z.
// References inside a nested template are relative to its own root; the outer template reaches into it by
// path ("@Knob2/Shine"). A root without a name takes the file's name.
//
// Faults never throw: a missing or malformed file logs "[Resources] ..." and answers null; an unknown
// component type is skipped (the rest of the object is built); a field of the wrong type keeps its
// default and is logged with the template path, object, component and field; an unknown field is logged
// once per run (Lint lists every one).
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class TemplateBuilder;

class Resources {
 public:
  // Parsed once per path (comments allowed); null when missing, malformed or outside assets/.
  static std::shared_ptr<const nlohmann::ordered_json> LoadJson(const std::string& path);
  // Whole file "<path><ext>" (ext with its dot, e.g. ".svg"); null when missing.
  static std::shared_ptr<const std::string> LoadText(const std::string& path, const std::string& ext);
  static bool Exists(const std::string& path, const std::string& ext = ".json");

  // Drops the cached JSON, text and data of one path (holders keep their pointers).
  static void Unload(const std::string& path);
  // Drops every cached entry nobody else holds, except templates that were instantiated: those are
  // small and built again and again (a pin's effects on every pull), so they stay parsed. Answers how
  // many went.
  static size_t UnloadUnused();
  static void ClearCache();
  static size_t CachedCount();

  // A data asset parsed once per path: parse(const nlohmann::ordered_json&, T&) -> bool. Null (logged)
  // when the file cannot be loaded, the parser answers false or throws; failures are not cached.
  template <class T, class F>
  static std::shared_ptr<const T> LoadData(const std::string& path, F&& parse);

  // Builds the template's object tree under parent (worldPositionStays: the template's transform is
  // taken as world values). Awake/OnEnable run once the whole tree exists with fields applied and
  // references resolved; Start follows on the next frame. Null (logged) on failure.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr,
                                 bool worldPositionStays = false);
  // The same, placed at a world position and rotation (Euler degrees) before Awake runs.
  static GameObject* Instantiate(const std::string& path, Vec3 position, Vec3 euler, GameObject* parent = nullptr);
  // From a template already in memory (level records embed them); `source` names it in messages and is
  // the default root name.
  static GameObject* InstantiateJson(const nlohmann::json& tmpl, const std::string& source,
                                     GameObject* parent = nullptr);
  // A scene file { "objects": [ templates... ] }: every object as a root of the active scene, built in one
  // pass (Awake runs after all exist; "@/Name" reaches another root). False when the file cannot be used.
  static bool InstantiateAll(const std::string& path, std::vector<GameObject*>* roots = nullptr);

  // Every problem of a template or scene file (unknown component types, unknown fields, wrong field types,
  // bad references, missing nested templates) without touching the running scene: it is built in a
  // throw-away engine where no component hook runs. Empty when clean.
  static std::vector<std::string> Lint(const std::string& path);
  static std::vector<std::string> LintJson(const nlohmann::json& tmpl, const std::string& source);

 private:
  friend class TemplateBuilder;
  // The template as plain JSON (cached next to the parsed document). Null with `error` filled when it
  // cannot be loaded; logs when error is null.
  static std::shared_ptr<const nlohmann::json> LoadTemplate(const std::string& path, std::string* error);
  static std::shared_ptr<const void> FindData(const std::string& path, std::type_index type);
  static void StoreData(const std::string& path, std::type_index type, std::shared_ptr<const void> data);
  static void ReportDataError(const std::string& path, const std::string& message);
};

template <class T, class F>
std::shared_ptr<const T> Resources::LoadData(const std::string& path, F&& parse) {
  if (auto hit = FindData(path, std::type_index(typeid(T)))) return std::static_pointer_cast<const T>(hit);
  auto doc = LoadJson(path);
  if (!doc) return nullptr;
  auto out = std::make_shared<T>();
  try {
    if (!parse(*doc, *out)) {
      ReportDataError(path, "its parser rejected it");
      return nullptr;
    }
  } catch (const std::exception& e) {
    ReportDataError(path, e.what());
    return nullptr;
  } catch (...) {
    ReportDataError(path, "its parser threw");
    return nullptr;
  }
  StoreData(path, std::type_index(typeid(T)), out);
  return out;
}

}  // namespace engine
