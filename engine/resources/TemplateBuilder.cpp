/*
 * Turns template JSON into a tree of game objects by recursive descent. Build opens a scope for
 * one template; BuildNode creates each object, or first builds the nested template it names, and
 * then ApplyKeys lays the node's own keys on top and recurses into its children. Components are
 * attached and filled at once, but their references wait in the shared resolver, so
 * ResolveReferences must run after the last Build. A bad part goes to Report and is skipped, while
 * its neighbours are still built.
 */
#include "engine/resources/TemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Deeper than any real template; stops runaway input before the stack does.
constexpr int kMaxDepth = 100;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Renders a value for a message. Invalid UTF-8 is replaced, since dump would otherwise throw, and
// text over 60 bytes is cut to 57 plus the dots, 60 in all.
std::string Short(const json& j) {
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// [x, y] or [x, y, z]: two numbers keep the current z.
bool ReadTriple(const json& j, Vec3& v) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  // Works on a copy, so a bad element leaves v untouched: with v at (1, 2, 5), [3, 4] gives (3, 4,
  // 5), while [3, "a"] changes nothing.
  float c[3] = {v.x, v.y, v.z};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    double d = j[i].get<double>();
    if (!std::isfinite(d)) return false;
    c[i] = float(d);
  }
  v = {c[0], c[1], c[2]};
  return true;
}

bool AllowedNodeKey(const std::string& k) {
  static const char* const keys[] = {"name", "tag", "layer", "active", "transform", "components", "children",
                                     "template"};
  for (const char* key : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

TemplateBuilder::TemplateBuilder(ReferenceResolver& refs, std::vector<std::string>* problems)
    : refs_(refs), problems_(problems) {}

std::string TemplateBuilder::LastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TemplateBuilder::Report(const std::string& message, bool onceWhenLogging) {
  ++problemCount_;
  if (problems_) {
    problems_->push_back(message);
    return;
  }
  if (onceWhenLogging) {
    // Shared by all builders in the process, hence the mutex. The whole message is the key, so the
    // same unknown field on objects with different paths is logged once for each.
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard lock(mutex);
    if (!seen.insert(message).second) return;
    Log::Warning("[Resources] " + message);
    return;
  }
  Log::Error("[Resources] " + message);
}

GameObject* TemplateBuilder::Build(const json& node, const std::string& source, const std::string& defaultName,
                                   GameObject* parent) {
  stack_.push_back(source);
  Scope scope{source, {}};
  GameObject* root = BuildNode(node, parent, scope, "", defaultName, 0, true);
  stack_.pop_back();
  if (root) refs_.AddTopLevel(root);
  return root;
}

void TemplateBuilder::ResolveReferences() {
  for (auto& p : refs_.ResolveAll()) Report(p);
}

GameObject* TemplateBuilder::BuildNode(const json& node, GameObject* parent, Scope& scope,
                                       const std::string& parentPath, const std::string& defaultName, int depth,
                                       bool startsScope) {
  // The node's own name has not been read yet, so early faults are placed by the parent's path, or
  // by the default name at a root.
  const std::string here = scope.source + ": " + Quote(parentPath.empty() ? defaultName : parentPath);
  // A nested template counts as a further level, so a long chain of distinct files is bounded as
  // well. The root has depth 0.
  if (depth > kMaxDepth) {
    Report(here + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels; skipped");
    return nullptr;
  }
  if (!node.is_object()) {
    Report(here + ": expected an object, got " + std::string(node.type_name()) + "; skipped");
    return nullptr;
  }

  GameObject* go = nullptr;
  auto tmpl = node.find("template");
  if (tmpl != node.end()) {
    if (!tmpl->is_string()) {
      Report(here + ": \"template\" must be a path string, got " + Short(*tmpl) + "; skipped");
      return nullptr;
    }
    const std::string path = tmpl->get<std::string>();
    // Only templates still under construction are on the stack. When A holds B and B holds A, the
    // stack is [A, B] and the second A is refused, whereas two siblings using B both pass because
    // B is popped in between.
    if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
      Report(here + ": template " + Quote(path) + " includes itself; skipped");
      return nullptr;
    }
    std::string error;
    auto doc = Resources::LoadTemplate(path, &error);
    if (!doc) {
      Report(here + ": missing nested template " + Quote(path) + " (" + error + "); skipped");
      return nullptr;
    }
    // The nested template is built in its own scope: its references start at its own root.
    Scope inner{path, {}};
    stack_.push_back(path);
    // The nested root hangs directly under parent with no wrapper object, and its file's keys are
    // applied inside this call. The outer node's keys follow at the end of this function, which is
    // what makes them win as overrides.
    go = BuildNode(*doc, parent, inner, parentPath, LastSegment(path), depth + 1, true);
    stack_.pop_back();
    if (!go) return nullptr;
  } else {
    go = GameObject::Create(defaultName, parent);
  }
  // Set before ApplyKeys, because components further down take this root for their references.
  // Child nodes pass startsScope as false and so leave the scope's root alone.
  if (startsScope && !scope.root) scope.root = Handle<GameObject>(go);
  ApplyKeys(go, node, scope, parentPath, depth);
  return go;
}

void TemplateBuilder::ApplyKeys(GameObject* go, const json& node, Scope& scope, const std::string& parentPath,
                                int depth) {
  // The name is applied first because the path built from it labels the later messages and is
  // handed to the children. A wrongly typed name is reported under the name the object already
  // has.
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string())
      go->SetName(it->get<std::string>());
    else
      Report(scope.source + ": " + Quote(parentPath.empty() ? go->name() : parentPath + "/" + go->name()) +
             ": name: expected a string, got " + Short(*it));
  }
  const std::string path = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
  const std::string where = scope.source + ": " + Quote(path);

  for (auto it = node.begin(); it != node.end(); ++it)
    if (!AllowedNodeKey(it.key())) Report(where + ": unknown key " + Quote(it.key()), true);

  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string())
      go->SetTag(it->get<std::string>());
    else
      Report(where + ": tag: expected a string, got " + Short(*it));
  }
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_string()) {
      int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer >= 0)
        go->SetLayer(layer);
      else
        Report(where + ": layer: no layer is named " + Short(*it));
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < Layers::kCount) {
      go->SetLayer(int(it->get<int64_t>()));
    } else {
      Report(where + ": layer: expected a layer name or 0..31, got " + Short(*it));
    }
  }
  if (auto it = node.find("transform"); it != node.end()) {
    if (it->is_object())
      ApplyTransform(go, *it, where);
    else
      Report(where + ": transform: expected an object, got " + Short(*it));
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (it->is_array()) {
      for (const json& comp : *it) BuildComponent(go, comp, scope, where);
    } else {
      Report(where + ": components: expected a list, got " + Short(*it));
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (it->is_array()) {
      // A child that comes back null has been reported already, so the loop goes on with its
      // siblings. Passing false keeps the children in the enclosing scope, with references counted
      // from the same root.
      for (const json& child : *it) BuildNode(child, go, scope, path, "GameObject", depth + 1, false);
    } else {
      Report(where + ": children: expected a list, got " + Short(*it));
    }
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      go->SetActive(it->get<bool>());
    else
      Report(where + ": active: expected true or false, got " + Short(*it));
  }
}

void TemplateBuilder::ApplyTransform(GameObject* go, const json& t, const std::string& where) {
  Transform& tr = go->transform();
  for (auto it = t.begin(); it != t.end(); ++it) {
    const std::string& key = it.key();
    // v starts from the current value so that two numbers keep z. On a nested template that is the
    // z its own file set, as those keys were applied earlier.
    Vec3 v;
    if (key == "pos")
      v = tr.localPosition();
    else if (key == "rot")
      v = tr.localEulerAngles();
    else if (key == "scl")
      v = tr.localScale();
    else {
      Report(where + ": transform: unknown key " + Quote(key), true);
      continue;
    }
    if (!ReadTriple(*it, v)) {
      Report(where + ": transform." + key + ": expected [x, y] or [x, y, z] numbers, got " + Short(*it));
      continue;
    }
    if (key == "pos")
      tr.SetLocalPosition(v);
    else if (key == "rot")
      tr.SetLocalEulerAngles(v);
    else
      tr.SetLocalScale(v);
  }
}

void TemplateBuilder::BuildComponent(GameObject* go, const json& comp, Scope& scope, const std::string& where) {
  if (!comp.is_object()) {
    Report(where + ": a component must be an object, got " + Short(comp) + "; skipped");
    return;
  }
  auto typeIt = comp.find("type");
  if (typeIt == comp.end() || !typeIt->is_string()) {
    Report(where + ": a component without a \"type\" string; skipped");
    return;
  }
  const std::string type = typeIt->get<std::string>();
  if (!ComponentRegistry::Has(type)) {
    Report(where + ": unknown component type " + Quote(type) + "; skipped");
    return;
  }
  std::unique_ptr<Component> made = ComponentRegistry::Create(type);
  if (!made) {
    Report(where + ": component " + Quote(type) + " could not be created; skipped");
    return;
  }
  // Attached first so that setters may reach the object; the batch holds Awake back.
  Component* c = go->AttachComponent(std::move(made));
  // Set again for each component, since a nested template built in between may have left the
  // resolver pointing at its own root.
  refs_.SetRoot(scope.root.Get());
  refs_.SetContext(where + " " + type);
  std::vector<std::string> unknown, errors;
  ComponentRegistry::Apply(*c, comp, refs_, &unknown, &errors);
  for (auto& e : errors) Report(where + " " + type + "." + e);
  for (auto& u : unknown) Report(where + " " + type + ": unknown field " + Quote(u), true);
}

}  // namespace engine
