/*
 * Keeps one flat table of JSON values behind a mutex and converts a value to the wanted type at
 * the moment it is read. Load fills the table from the defaults and then lays over it the override
 * keys that the defaults know. A getter looks up the key under the lock and answers the caller's
 * default when it is missing or does not convert, reporting the second case once per key and
 * wanted type. Set replaces a single value and lets that key be reported again.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

using nlohmann::json;

namespace engine {

namespace {

// Not recursive: Merge, MergeOverrides, Find and WarnOnce rely on the caller holding it, while
// SetValue locks it itself and must not be called under it.
std::mutex g_mutex;  // guards the fields below
json g_values = json::object();
// An entry is the key, a newline and the wanted type, so a key read both as an int and as a bool
// is reported once for each.
std::set<std::string> g_warned;  // (key, wanted type) pairs already reported, so a per-frame read logs once

// The file's top-level object, or nullopt (logged) when it cannot be read or parsed.
std::optional<json> ReadFile(const std::string& path, bool required) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (required)
      Log::Error("[Settings] cannot read " + path + "; settings fall back to the built-in defaults");
    else
      Log::Debug("[Settings] no override file " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: a syntax error comes back as a discarded value, tested next.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Settings] " + path + (doc.is_discarded() ? " is not valid JSON" : " is not a JSON object") +
               (required ? "; settings fall back to the built-in defaults" : "; ignored, the defaults stay"));
    return std::nullopt;
  }
  return doc;
}

// Later values replace earlier ones. Only the first character of a top-level key is tested for
// '_'; an object value is stored whole under its key.
void Merge(const json& doc) {
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!it.key().empty() && it.key()[0] != '_') g_values[it.key()] = it.value();
}

// Edit distance, ignoring case: how a mistyped key is matched to the key that was meant.
size_t Distance(const std::string& a, const std::string& b) {
  auto low = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  // One row of the edit table is enough: after round i, row[j] is the distance between the first i
  // characters of a and the first j of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the diagonal neighbour of the next column, so it is saved before being
      // overwritten. Swapped letters cost two edits: "prot" to "port" is 2.
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (low(a[i - 1]) == low(b[j - 1]) ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// The first key wins a tie, and there is no upper limit on the distance, so even a remote match is
// offered. Empty when known holds no settings.
std::string Nearest(const std::string& key, const json& known) {
  std::string best;
  size_t bestDistance = std::numeric_limits<size_t>::max();
  for (auto it = known.begin(); it != known.end(); ++it) {
    if (it.key().empty() || it.key()[0] == '_') continue;
    size_t d = Distance(key, it.key());
    if (d < bestDistance) {
      bestDistance = d;
      best = it.key();
    }
  }
  return best;
}

// "a": {"b": {"c": 1}} -> "a.b.c"; the flat names a nested override was meant to be.
void Flatten(const std::string& prefix, const json& value, std::vector<std::string>& out) {
  // An empty object counts as a leaf, so {"web": {}} still yields "web" and gets its warning.
  if (!value.is_object() || value.empty()) {
    out.push_back(prefix);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) Flatten(prefix + "." + it.key(), it.value(), out);
}

// The override keys that some setting has; each other key is reported with the nearest known key and
// skipped (without a defaults file every key is taken). Answers how many were taken.
size_t MergeOverrides(const json& doc, const json& known, const std::string& path) {
  size_t taken = 0;
  // With no known keys there is nothing to compare against, and judging would reject the whole
  // override file.
  const bool judge = !known.empty();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key.empty() || key[0] == '_') continue;
    if (!judge || known.contains(key)) {
      g_values[key] = it.value();
      ++taken;
      continue;
    }
    if (it.value().is_object()) {
      // Keys are flat: {"web": {"caBundle": ...}} is the key "web", which no setting has.
      std::vector<std::string> flat;
      Flatten(key, it.value(), flat);
      for (const std::string& f : flat) {
        // When the flattened name is itself a setting, near equals f and the message names just
        // that key; otherwise it names both.
        const std::string near = Nearest(f, known);
        Log::Warning("[Settings] " + path + ": '" + key + "' is an object, but keys are flat; ignored (write \"" +
                     (f == near ? f : near) + "\" as one key" + (f == near ? "" : ", the nearest to '" + f + "'") + ")");
      }
      continue;
    }
    Log::Warning("[Settings] " + path + ": no setting is called '" + key + "'; ignored (did you mean '" +
                 Nearest(key, known) + "'?)");
  }
  return taken;
}

// Called with g_mutex held. Null when missing.
const json* Find(const std::string& key) {
  // The pointer leads into g_values, so it may be used only while the lock is held and the table
  // is unchanged.
  auto it = g_values.find(key);
  return it == g_values.end() ? nullptr : &*it;
}

void WarnOnce(const std::string& key, const char* wanted) {
  if (g_warned.insert(key + '\n' + wanted).second)
    Log::Warning("[Settings] '" + key + "' is not " + wanted + "; using the default");
}

std::optional<int64_t> ParseInt(const std::string& s) {
  // strtoll leaves end at the start of an empty string, which would pass the end test below as a
  // 0.
  if (s.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // errno catches values beyond 64 bits, the end test trailing text: "12px" stops at 'p' and is
  // refused.
  if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseDouble(const std::string& s) {
  if (s.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod also accepts "inf" and "nan", which the finite test refuses.
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The newline in the erased prefix keeps the match to this exact key: setting "web" leaves the
// entries of "web.port" alone.
void SetValue(const std::string& key, json value) {
  std::lock_guard lock(g_mutex);
  g_values[key] = std::move(value);
  // A new value may well have the right type now.
  std::erase_if(g_warned, [&](const std::string& w) { return w.compare(0, key.size() + 1, key + '\n') == 0; });
}

}  // namespace

void Settings::Load(const std::string& defaultsPath, const std::string& overridePath) {
  // Both files are read and parsed before the lock is taken, so readers don't wait for the disk
  // and see either the old table or the finished new one.
  std::optional<json> defaults = ReadFile(defaultsPath, true);
  std::optional<json> overrides;
  if (!overridePath.empty()) overrides = ReadFile(overridePath, false);

  std::lock_guard lock(g_mutex);
  // Old values go even when both reads failed; every getter then answers its caller's default.
  g_values = json::object();
  g_warned.clear();
  if (defaults) Merge(*defaults);
  if (overrides) {
    size_t taken = MergeOverrides(*overrides, defaults ? *defaults : json::object(), overridePath);
    Log::Info("[Settings] " + overridePath + " overrides " + std::to_string(taken) + " keys");
  }
}

void Settings::Clear() {
  std::lock_guard lock(g_mutex);
  g_values = json::object();
  g_warned.clear();
}

// True for any stored value, a JSON null included, so a getter may still answer its default.
bool Settings::Has(const std::string& key) {
  std::lock_guard lock(g_mutex);
  return Find(key) != nullptr;
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
  std::lock_guard lock(g_mutex);
  const json* v = Find(key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return v->dump();
  WarnOnce(key, "a string");
  return def;
}

int Settings::GetInt(const std::string& key, int def) {
  std::lock_guard lock(g_mutex);
  const json* v = Find(key);
  if (!v) return def;
  std::optional<int64_t> n;
  // An unsigned value above the int64 maximum would wrap: 18446744073709551615 would become -1 and
  // pass the range test below. A number written as 3.0 is not an integer here and answers def.
  if (v->is_number_integer())
    n = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
            ? std::nullopt
            : std::optional<int64_t>(v->get<int64_t>());
  else if (v->is_string())
    n = ParseInt(v->get<std::string>());
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
    WarnOnce(key, "an int");
    return def;
  }
  return int(*n);
}

float Settings::GetFloat(const std::string& key, float def) {
  std::lock_guard lock(g_mutex);
  const json* v = Find(key);
  if (!v) return def;
  std::optional<double> d;
  if (v->is_number())
    d = v->get<double>();
  else if (v->is_string())
    d = ParseDouble(v->get<std::string>());
  if (!d) {
    WarnOnce(key, "a number");
    return def;
  }
  return float(*d);
}

bool Settings::GetBool(const std::string& key, bool def) {
  std::lock_guard lock(g_mutex);
  const json* v = Find(key);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number_integer()) {
    int64_t n = v->get<int64_t>();
    // Any other integer, such as 2, falls through to the warning instead of counting as true.
    if (n == 0 || n == 1) return n == 1;
  }
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    // The match is exact, so "True" or "yes" answers def.
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  WarnOnce(key, "a bool");
  return def;
}

void Settings::Set(const std::string& key, const std::string& value) { SetValue(key, value); }
// Without this overload a string literal would pick the bool one, as pointer to bool is a built-in
// conversion and std::string is not. Null is stored as an empty string.
void Settings::Set(const std::string& key, const char* value) { SetValue(key, std::string(value ? value : "")); }
void Settings::Set(const std::string& key, int value) { SetValue(key, value); }
void Settings::Set(const std::string& key, int64_t value) { SetValue(key, value); }
void Settings::Set(const std::string& key, double value) { SetValue(key, value); }
void Settings::Set(const std::string& key, bool value) { SetValue(key, value); }

std::string Settings::RemoteSetting(const std::string& key, const std::string& def) {
  return GetString("remote." + key, def);
}

}  // namespace engine
