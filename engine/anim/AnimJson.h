#pragma once
// Lenient readers for the animation files (plain or ordered JSON). Internal: included by the .cpp files of this folder only, so
// that nlohmann/json stays out of the public headers.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::animjson {

template <class J>
inline float Num(const J& o, const char* key, float def) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->template get<float>() : def;
}

template <class J>
inline std::string Str(const J& o, const char* key, const std::string& def) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->template get<std::string>() : def;
}

template <class J>
inline bool Bool(const J& o, const char* key, bool def) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->template get<bool>() : def;
}

// [x, y] into out; false (out kept) when absent or not two numbers.
template <class J>
inline bool Vec2Of(const J& o, const char* key, Vec2& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return false;
  out = {(*it)[0].template get<float>(), (*it)[1].template get<float>()};
  return true;
}

template <class J>
inline bool ColorOf(const J& v, Color& out) {
  if (!v.is_string()) return false;
  Color c;
  if (!Color::FromHex(v.template get_ref<const std::string&>().c_str(), c)) return false;
  out = c;
  return true;
}

}  // namespace engine::animjson
