/*
 * Keeps a process-wide table of component types, indexed by name and by C++ type, and writes JSON
 * values into components through it. Registration only stores callbacks; a type's field list is
 * built under the registry lock the first time a lookup needs it. Apply then walks that list, and
 * the field callbacks use the readers here to check and convert values. References may point at
 * objects that don't exist yet, so they are parked with Defer, and ResolveAll has to run once the
 * object tree is complete to look them up and bind them.
 */
#include "engine/core/Reflection.h"

#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

namespace {

struct Entry {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  ComponentRegistry::Factory factory;
  std::function<void(std::vector<FieldInfo>&)> build;
  std::vector<FieldInfo> fields;
  bool built = false;
  // Set only while the setup callback runs, so that EnsureBuilt can recognise a call that comes
  // back to the same entry.
  bool building = false;
};

// Built on first use: registrations arrive from static initialisers in any order.
struct Registry {
  // Recursive because EnsureBuilt runs setup callbacks with the lock held, and an Inherit inside
  // one re-enters through InheritFields, which locks again on the same thread. A plain mutex would
  // deadlock there.
  std::recursive_mutex mutex;
  // Shared ownership lets an entry handed out by FindBuilt outlive an Unregister or a replacement
  // made while the caller still reads its fields.
  std::map<std::string, std::shared_ptr<Entry>> byName;
  std::unordered_map<std::type_index, std::shared_ptr<Entry>> byType;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Caller holds the registry lock.
void EnsureBuilt(Entry& e) {
  if (e.built) return;
  // A setup that inherits from its own type, directly or through a chain, arrives here a second
  // time. Returning with the fields still empty ends the recursion.
  if (e.building) {
    Log::Error("[Reflection] '" + e.name + "' inherits from itself");
    return;
  }
  e.building = true;
  // Collected in a local list and moved in at the end. If the setup throws a standard exception,
  // the fields added before the throw are kept and the entry still counts as built, so the setup
  // isn't tried again.
  std::vector<FieldInfo> fields;
  try {
    if (e.build) e.build(fields);
  } catch (const std::exception& ex) {
    Log::Error("[Reflection] field setup of '" + e.name + "' threw: " + ex.what());
  }
  e.fields = std::move(fields);
  e.built = true;
  e.building = false;
}

std::shared_ptr<Entry> FindBuilt(const std::string& name) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return nullptr;
  EnsureBuilt(*it->second);
  return it->second;
}

std::shared_ptr<Entry> FindBuilt(const Component& c) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  // typeid on the reference yields the dynamic type, so a component held through a base reference
  // finds its own entry. The name lookup below is the fallback for a type that isn't in byType.
  auto it = r.byType.find(std::type_index(typeid(c)));
  if (it != r.byType.end()) {
    EnsureBuilt(*it->second);
    return it->second;
  }
  auto byName = r.byName.find(c.TypeName());
  if (byName == r.byName.end()) return nullptr;
  EnsureBuilt(*byName->second);
  return byName->second;
}

std::string TypeOf(const json& j) { return j.type_name(); }

std::string Snippet(const json& j) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw while an error message is being put together.
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  // 57 characters plus the three dots keep the result at 60 bytes.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

// Always answers false, so a reader can set its message and leave in one return statement.
bool Fail(std::string& error, const std::string& expected, const json& j) {
  error = "expected " + expected + ", got " + TypeOf(j);
  return false;
}

// False here just means the value isn't such an array; no message is set, as callers go on to try
// the object form. `out` may be partly written by then, so callers pass a scratch array and not
// the final target.
bool ReadFloats(const json& j, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    double d = j[i].get<double>();
    if (!std::isfinite(d)) return false;
    out[i] = float(d);
  }
  count = j.size();
  return true;
}

// {"x": 1, "y": 2}: the listed keys only, each a number; missing ones keep what `out` holds.
bool ReadFloatObject(const json& j, const char* const* keys, size_t n, float* out) {
  if (!j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    size_t k = 0;
    while (k < n && it.key() != keys[k]) ++k;
    // One unknown key or non-number rejects the whole object. An empty object passes and leaves
    // the caller's defaults in place.
    if (k == n || !it->is_number()) return false;
    out[k] = float(it->get<double>());
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

// ---- readers ----
namespace reflection_detail {

bool ReadBool(const json& j, bool& out, std::string& error) {
  if (!j.is_boolean()) return Fail(error, "true or false", j);
  out = j.get<bool>();
  return true;
}

// Brings the three JSON number forms, unsigned, signed and floating, to one int64_t before the
// range check. `out` is written only on success.
bool ReadInteger(const json& j, int64_t min, int64_t max, int64_t& out, std::string& error) {
  int64_t v = 0;
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    // Checked before the cast, since a value above the int64_t maximum would turn negative and
    // could then slip past the min and max test.
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) {
      error = "integer out of range";
      return false;
    }
    v = int64_t(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else if (j.is_number_float()) {
    // The 9.2e18 bounds lie just inside the int64_t range of about 9.223e18, which keeps the cast
    // below defined.
    double d = j.get<double>();
    // 3.0 is fine (tools write whole numbers that way); 3.5 is not.
    if (!std::isfinite(d) || std::floor(d) != d || d < -9.2e18 || d > 9.2e18) {
      error = "expected a whole number, got " + Snippet(j);
      return false;
    }
    v = int64_t(d);
  } else {
    return Fail(error, "an integer", j);
  }
  if (v < min || v > max) {
    error = "integer " + std::to_string(v) + " out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    return false;
  }
  out = v;
  return true;
}

bool ReadNumber(const json& j, double& out, std::string& error) {
  if (!j.is_number()) return Fail(error, "a number", j);
  double d = j.get<double>();
  if (!std::isfinite(d)) {
    error = "number is not finite";
    return false;
  }
  out = d;
  return true;
}

bool ReadString(const json& j, std::string& out, std::string& error) {
  if (!j.is_string()) return Fail(error, "a string", j);
  out = j.get<std::string>();
  return true;
}

bool ReadVec2(const json& j, Vec2& out, std::string& error) {
  float v[2] = {0, 0};
  size_t n = 0;
  static const char* const keys[] = {"x", "y"};
  // Tries the array form first, then the object form. {"x": 1} leaves v[1] at 0 and gives (1, 0).
  if (!ReadFloats(j, v, 2, 2, n) && !ReadFloatObject(j, keys, 2, v)) return Fail(error, "[x, y] numbers", j);
  out = {v[0], v[1]};
  return true;
}

bool ReadVec3(const json& j, Vec3& out, std::string& error) {
  float v[3] = {0, 0, 0};
  size_t n = 0;
  static const char* const keys[] = {"x", "y", "z"};
  if (!ReadFloats(j, v, 2, 3, n) && !ReadFloatObject(j, keys, 3, v))
    return Fail(error, "[x, y] or [x, y, z] numbers", j);
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const json& j, Color& out, std::string& error) {
  const char* expected = "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";
  if (j.is_string()) {
    // Parsed into a temporary because FromHex writes white on failure, which would otherwise
    // overwrite the caller's colour.
    Color c;
    if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), c)) {
      error = std::string("expected ") + expected + ", got " + Snippet(j);
      return false;
    }
    out = c;
    return true;
  }
  // Alpha starts at 1, so [1, 0.5, 0] comes out opaque.
  float v[4] = {0, 0, 0, 1};
  size_t n = 0;
  static const char* const keys[] = {"r", "g", "b", "a"};
  if (!ReadFloats(j, v, 3, 4, n) && !ReadFloatObject(j, keys, 4, v)) return Fail(error, expected, j);
  for (float c : v)
    if (c < 0 || c > 1) {
      error = "colour channels are 0..1, got " + Snippet(j);
      return false;
    }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string EnumKind(const std::vector<EnumName>& names) {
  std::string s = "(";
  for (size_t i = 0; i < names.size(); ++i) s += (i ? "|" : "") + names[i].name;
  return s + ")";
}

// A string has to match a listed name exactly, and a number has to equal a listed value. When two
// names share a value either is accepted, since only the value is passed on.
bool ReadEnum(const json& j, const std::vector<EnumName>& names, int64_t& out, std::string& error) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    for (auto& n : names)
      if (n.name == s) {
        out = n.value;
        return true;
      }
    error = "unknown name '" + s + "', expected one of " + EnumKind(names);
    return false;
  }
  if (j.is_number()) {
    int64_t v = 0;
    // The full int64_t range is allowed here because the name list below decides which values are
    // valid.
    if (!ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v, error))
      return false;
    for (auto& n : names)
      if (n.value == v) {
        out = v;
        return true;
      }
    error = "no name has the value " + std::to_string(v) + " " + EnumKind(names);
    return false;
  }
  return Fail(error, "a name " + EnumKind(names) + " or its number", j);
}

bool ReadFlags(const json& j, const std::vector<EnumName>& names, int64_t& out, std::string& error) {
  auto one = [&](const std::string& raw, int64_t& acc) {
    std::string s = Trim(raw);
    // Blank pieces are skipped, so "A|" means the same as "A" and an empty string gives 0.
    if (s.empty()) return true;
    for (auto& n : names)
      if (n.name == s) {
        acc |= n.value;
        return true;
      }
    error = "unknown flag '" + s + "', expected names of " + EnumKind(names);
    return false;
  };
  int64_t acc = 0;
  if (j.is_number()) {
    // A number is taken as the finished bit set without a check against the names; only negative
    // values are refused.
    if (!ReadInteger(j, 0, std::numeric_limits<int64_t>::max(), acc, error)) return false;
  } else if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    size_t start = 0;
    while (true) {
      size_t bar = s.find('|', start);
      // With A = 1 and B = 4, "A | B" is cut at index 2 into "A " and " B"; each piece is trimmed
      // and or-ed in, which gives 5.
      if (!one(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start), acc)) return false;
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  } else if (j.is_array()) {
    for (auto& item : j) {
      if (!item.is_string()) return Fail(error, "flag names", item);
      if (!one(item.get<std::string>(), acc)) return false;
    }
  } else {
    return Fail(error, "flag names " + EnumKind(names) + " or a number", j);
  }
  out = acc;
  return true;
}

bool ReadReference(const json& j, std::string& out, std::string& error) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    // Only the leading '@' is checked here. Whether the path leads anywhere is found out later, in
    // ResolveAll.
    if (s.empty() || s[0] == '@') {
      out = s;
      return true;
    }
    error = "expected a reference \"@Path/To/Child\", got " + Snippet(j);
    return false;
  }
  return Fail(error, "a reference \"@Path/To/Child\" or null", j);
}

const char* JsonTypeName(const json& j) { return j.type_name(); }

long ArraySize(const json& j) { return j.is_array() ? long(j.size()) : -1; }
const json& ArrayAt(const json& j, size_t i) { return j[i]; }

// A field with a known name replaces the old one in its slot, so an override is still applied at
// the position where the base had it.
void AddField(std::vector<FieldInfo>& table, FieldInfo field) {
  for (auto& f : table)
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  table.push_back(std::move(field));
}

void InheritFields(const std::type_info& base, std::vector<FieldInfo>& table) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byType.find(std::type_index(base));
  if (it == r.byType.end()) {
    Log::Error("[Reflection] Inherit: base type " + ShortTypeName(base) + " is not registered");
    return;
  }
  std::shared_ptr<Entry> e = it->second;
  EnsureBuilt(*e);
  // Base fields also replace fields of the same name already in the table, so a derived setup has
  // to call Inherit before it adds its overrides.
  for (auto& f : e->fields) AddField(table, f);
}

std::string ShortName(const char* qualified) {
  std::string s = Trim(qualified ? qualified : "");
  size_t colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}

}  // namespace reflection_detail

// ---- registry ----

bool ComponentRegistry::RegisterType(const std::string& name, std::type_index type, Factory factory,
                                     std::function<void(std::vector<FieldInfo>&)> build) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  if (name.empty()) {
    Log::Error("[Reflection] a component type was registered without a name");
    return false;
  }
  auto old = r.byName.find(name);
  if (old != r.byName.end()) {
    Log::Warning("[Reflection] '" + name + "' registered twice; the later registration wins");
    auto t = r.byType.find(old->second->type);
    // The type mapping is dropped only if it still belongs to the replaced entry. If the type was
    // meanwhile registered under a second name, that newer mapping has to survive.
    if (t != r.byType.end() && t->second == old->second) r.byType.erase(t);
  }
  auto e = std::make_shared<Entry>();
  e->name = name;
  e->type = type;
  e->factory = std::move(factory);
  e->build = std::move(build);
  r.byName[name] = e;
  // For a type registered under several names the last one wins here, and with it the name and
  // fields that NameOf and Apply use. The earlier names still work for Create.
  r.byType[type] = e;
  return true;
}

bool ComponentRegistry::Has(const std::string& typeName) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  return r.byName.count(typeName) != 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  Factory factory;
  {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(typeName);
    if (it == r.byName.end()) return nullptr;
    // Copied so that the lock is released before the factory runs; component constructors then
    // execute without holding up other users of the registry.
    factory = it->second->factory;
  }
  if (!factory) {
    Log::Error("[Reflection] '" + typeName + "' is abstract: it cannot be created");
    return nullptr;
  }
  try {
    return factory();
  } catch (const std::exception& e) {
    Log::Error("[Reflection] creating '" + typeName + "' threw: " + e.what());
  } catch (...) {
    Log::Error("[Reflection] creating '" + typeName + "' threw");
  }
  return nullptr;
}

std::string ComponentRegistry::NameOf(const Component& c) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byType.find(std::type_index(typeid(c)));
  return it == r.byType.end() ? std::string() : it->second->name;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  for (auto& [name, e] : r.byName) out.push_back(name);
  return out;
}

std::vector<std::pair<std::string, std::string>> ComponentRegistry::Fields(const std::string& typeName) {
  std::vector<std::pair<std::string, std::string>> out;
  // The lock is already released here. Reading on is possible because a built entry's field list
  // isn't changed again and `e` keeps the entry alive.
  if (auto e = FindBuilt(typeName))
    for (auto& f : e->fields) out.emplace_back(f.name, f.kind);
  return out;
}

void ComponentRegistry::Unregister(const std::string& typeName) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(typeName);
  if (it == r.byName.end()) return;
  auto t = r.byType.find(it->second->type);
  if (t != r.byType.end() && t->second == it->second) r.byType.erase(t);
  r.byName.erase(it);
}

bool ComponentRegistry::Apply(Component& c, const json& obj, ReferenceResolver& refs,
                              std::vector<std::string>* unknownFields, std::vector<std::string>* errors) {
  std::vector<std::string> ownErrors, ownUnknown;
  auto& errs = errors ? *errors : ownErrors;
  auto& unknown = unknownFields ? *unknownFields : ownUnknown;
  // The caller's lists may already hold messages from earlier components, so success is judged by
  // whether they grew during this call.
  const size_t errors0 = errs.size(), unknown0 = unknown.size();

  std::shared_ptr<Entry> entry = FindBuilt(c);
  std::string typeName = entry ? entry->name : c.TypeName();
  if (!entry) {
    errs.push_back("type " + typeName + " is not registered");
  } else if (!obj.is_object()) {
    errs.push_back("expected an object of fields, got " + TypeOf(obj));
  } else {
    // Applied before the fields, so setters called below already see the new enabled state.
    if (auto it = obj.find("enabled"); it != obj.end()) {
      if (it->is_boolean())
        c.SetEnabled(it->get<bool>());
      else
        errs.push_back("enabled: expected true or false, got " + Snippet(*it));
    }
    // Walks the table and not the JSON, which makes the order of application independent of the
    // order of keys in the data.
    for (const FieldInfo& f : entry->fields) {
      auto it = obj.find(f.name);
      if (it == obj.end()) continue;
      std::string err;
      bool ok = false;
      // An exception from one setter is turned into an error for that field, and the remaining
      // fields are still applied.
      try {
        ok = f.apply(c, *it, refs, err);
      } catch (const std::exception& e) {
        err = e.what();
      } catch (...) {
        err = "unknown exception";
      }
      if (!ok) {
        if (err.empty()) err = "value rejected";
        // The readers name the JSON type; show the value too unless it is already quoted.
        if (err.find(Snippet(*it)) == std::string::npos) err += " (" + Snippet(*it) + ")";
        errs.push_back(f.name + ": " + err);
      }
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || key == "enabled") continue;
      bool known = false;
      for (const FieldInfo& f : entry->fields)
        if (f.name == key) {
          known = true;
          break;
        }
      if (!known) unknown.push_back(key);
    }
  }

  // The local lists are filled only when the caller passed none, so a problem is either returned
  // or logged, not both.
  if (!errors)
    for (auto& e : ownErrors) Log::Warning("[Reflection] " + typeName + "." + e);
  if (!unknownFields)
    for (auto& u : ownUnknown) Log::Warning("[Reflection] " + typeName + ": unknown field '" + u + "'");
  return errs.size() == errors0 && unknown.size() == unknown0;
}

bool ComponentRegistry::Apply(Component& c, const nlohmann::ordered_json& obj, ReferenceResolver& refs,
                              std::vector<std::string>* unknownFields, std::vector<std::string>* errors) {
  // The conversion loses the key order, which is harmless because fields are applied in table
  // order.
  json plain = obj;
  return Apply(c, plain, refs, unknownFields, errors);
}

// ---- references ----

GameObject* ReferenceResolver::Find(const std::string& ref, GameObject* root) const {
  if (ref.empty() || ref[0] != '@') return nullptr;
  std::string rest = ref.substr(1);
  // "@/Menu/Knob/" becomes "Menu/Knob" once the prefix and trailing slashes are gone, then splits
  // into head "Menu" and tail "Knob". Without the slash after '@', the path starts at `root`.
  const bool fromTopLevel = !rest.empty() && rest[0] == '/';
  if (fromTopLevel) rest = rest.substr(1);
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (fromTopLevel) {
    if (rest.empty()) return nullptr;
    size_t slash = rest.find('/');
    std::string head = rest.substr(0, slash);
    std::string tail = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    for (auto& h : topLevel_) {
      GameObject* go = h.Get();
      if (!go || go->name() != head) continue;
      if (tail.empty()) return go;
      // When the tail isn't found the loop goes on, as another top-level object of the same name
      // may contain it.
      if (Transform* t = go->transform().Find(tail)) return t->gameObject();
    }
    return nullptr;
  }
  if (rest.empty()) return root;
  if (!root) return nullptr;
  Transform* t = root->transform().Find(rest);
  return t ? t->gameObject() : nullptr;
}

void ReferenceResolver::Defer(Component& owner, const std::string& field, std::vector<std::string> refs,
                              std::string wantedType, Bind bind) {
  Pending p;
  p.owner = Handle<Component>(&owner);
  // Root and message prefix are captured now because SetRoot and SetContext may be called for
  // another template before ResolveAll runs.
  p.root = root_;
  p.where = context_.empty() ? field : context_ + "." + field;
  p.refs = std::move(refs);
  p.wantedType = std::move(wantedType);
  p.bind = std::move(bind);
  pending_.push_back(std::move(p));
}

std::vector<std::string> ReferenceResolver::ResolveAll() {
  std::vector<std::string> problems;
  // A bind may defer more (custom fields); those are bound in the next round.
  for (int round = 0; round < 16 && !pending_.empty(); ++round) {
    std::vector<Pending> list;
    // Swapped out first, so a bind that calls Defer appends to pending_ and not to the list being
    // iterated.
    list.swap(pending_);
    for (auto& p : list) {
      Component* owner = p.owner.Get();
      // An owner deleted or marked for destruction in the meantime is skipped without a message.
      if (!owner || owner->IsDestroying()) continue;
      std::vector<GameObject*> targets(p.refs.size(), nullptr);
      for (size_t i = 0; i < p.refs.size(); ++i) {
        // A null entry keeps its null target and isn't reported; the slot stays so that indices
        // still match the authored list.
        if (p.refs[i].empty()) continue;
        targets[i] = Find(p.refs[i], p.root.Get());
        if (!targets[i]) problems.push_back(p.where + ": '" + p.refs[i] + "' not found");
      }
      std::vector<size_t> wrong;
      try {
        if (p.bind) p.bind(*owner, targets, wrong);
      } catch (const std::exception& e) {
        problems.push_back(p.where + ": binding threw: " + e.what());
      }
      // Indices gathered before a bind threw are still reported. The bounds check is needed
      // because the bind callback supplies them.
      for (size_t i : wrong)
        if (i < p.refs.size()) problems.push_back(p.where + ": '" + p.refs[i] + "' has no " + p.wantedType);
    }
  }
  return problems;
}

}  // namespace engine
