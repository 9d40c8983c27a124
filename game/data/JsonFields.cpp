/*
 * Turns parsed JSON into typed fields with strict checks, and floats into short JSON numbers. The
 * Read overloads share one path: Find drops missing and null values, the type is checked, and the
 * output is assigned last, so a field that fails keeps its earlier value. Errors carry the path
 * built by Join, and integer reads of both widths and of list items go through ReadInteger.
 */
#include "game/data/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Callers pass the limits of their target type as lo and hi, so the cast to int in the int readers
// loses nothing.
int64_t ReadInteger(const JsonFields::In& v, const std::string& at, int64_t lo, int64_t hi) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      // The comparison is done in uint64_t, since a value above the int64_t maximum would turn
      // negative if cast first. lo needs no test here because the callers' lower limits are
      // negative.
      if (u > uint64_t(hi)) throw JsonFields::Error(at + " is out of range");
      return int64_t(u);
    }
    int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) throw JsonFields::Error(at + " is out of range");
    return i;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 2.0 passes and 2.5 is refused, as its floor is 2.0. Infinity equals its own floor, so it
    // needs the separate finite test.
    if (!std::isfinite(d) || d != std::floor(d)) throw JsonFields::Error(at + " is not a whole number");
    if (d < double(lo) || d > double(hi)) throw JsonFields::Error(at + " is out of range");
    return int64_t(d);
  }
  throw JsonFields::Error(at + " is not an integer");
}

const JsonFields::In* Find(const JsonFields::In& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

JsonFields::In JsonFields::ParseObject(std::string_view text) {
  In in;
  try {
    in = In::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error has to be caught before its base class exception, and only the byte position is
    // passed on, so the stored text stays out of the message.
    throw Error("not valid JSON (error at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    throw Error("not valid JSON");
  }
  RequireObject(in, "");
  return in;
}

void JsonFields::RequireObject(const In& v, const std::string& path) {
  if (!v.is_object()) throw Error((path.empty() ? std::string("the record") : path) + " is not an object");
}

void JsonFields::Read(const In& obj, const char* key, int& out, const std::string& path) {
  if (const In* v = Find(obj, key))
    out = int(ReadInteger(*v, Join(path, key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void JsonFields::Read(const In& obj, const char* key, int64_t& out, const std::string& path) {
  if (const In* v = Find(obj, key))
    out = ReadInteger(*v, Join(path, key), std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

void JsonFields::Read(const In& obj, const char* key, float& out, const std::string& path) {
  if (const In* v = Find(obj, key)) {
    if (!v->is_number()) throw Error(Join(path, key) + " is not a number");
    out = v->get<float>();
  }
}

void JsonFields::Read(const In& obj, const char* key, bool& out, const std::string& path) {
  if (const In* v = Find(obj, key)) {
    if (!v->is_boolean()) throw Error(Join(path, key) + " is not true or false");
    out = v->get<bool>();
  }
}

void JsonFields::Read(const In& obj, const char* key, std::string& out, const std::string& path) {
  if (const In* v = Find(obj, key)) {
    if (!v->is_string()) throw Error(Join(path, key) + " is not a text");
    out = v->get<std::string>();
  }
}

void JsonFields::Read(const In& obj, const char* key, std::vector<int>& out, const std::string& path) {
  const In* v = Find(obj, key);
  if (!v) return;
  const std::string at = Join(path, key);
  if (!v->is_array()) throw Error(at + " is not a list");
  // Items collect in a local list, so a bad item throws before out is touched.
  std::vector<int> list;
  list.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i)
    list.push_back(int(ReadInteger((*v)[i], at + "[" + std::to_string(i) + "]", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max())));
  out = std::move(list);
}

void JsonFields::Read(const In& obj, const char* key, std::vector<std::string>& out, const std::string& path) {
  const In* v = Find(obj, key);
  if (!v) return;
  const std::string at = Join(path, key);
  if (!v->is_array()) throw Error(at + " is not a list");
  std::vector<std::string> list;
  list.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const In& item = (*v)[i];
    if (!item.is_string()) throw Error(at + "[" + std::to_string(i) + "] is not a text");
    list.push_back(item.get<std::string>());
  }
  out = std::move(list);
}

JsonFields::Out JsonFields::FloatValue(float v) {
  if (!std::isfinite(v)) return Out(0.0);  // JSON has no NaN or infinity
  char buf[32];
  // to_chars writes the shortest text that reads back as the same float, and parsing that text as
  // a double gives the value to store. For 0.3f the text is 0.3, so the double nearest to 0.3 is
  // written instead of the widened float.
  auto res = std::to_chars(buf, buf + sizeof(buf), v);
  double d = v;
  std::from_chars(buf, res.ptr, d);
  return Out(d);
}

}  // namespace game
