#pragma once
// Reading and writing the fields of the saved records (included by the records' sources only: it brings
// in nlohmann/json).
//
// Reading is by key: a missing key (or null) keeps the record's own default, an unknown key is ignored,
// and a present value of the wrong type throws JsonFields::Error naming the field, e.g. "hr.hr[1].lss[0]".
// Wrong types: ints and longs take JSON integers (or whole floats) within their range; floats take any
// number; bools only true/false; texts only strings; lists only arrays of the element type; nested
// records only objects.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class JsonFields {
 public:
  using In = nlohmann::json;
  using Out = nlohmann::ordered_json;

  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }

  // Adds "<path>.<key> is not a <what> field" to notes for every key outside `known` (keys starting with
  // "_" are comments). Catalogue readers use it so the asset linter can report typos.
  template <size_t N>
  static void NoteUnknownKeys(const In& obj, const std::string_view (&known)[N], const std::string& path,
                              const char* what, std::vector<std::string>* notes) {
    if (!notes || !obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool isKnown = false;
      for (std::string_view k : known) isKnown = isKnown || k == it.key();
      if (!isKnown && it.key().rfind('_', 0) != 0)
        notes->push_back(Join(path, it.key().c_str()) + " is not a " + what + " field");
    }
  }

  // Parses a stored text that must hold one JSON object. The message never quotes the text.
  static In ParseObject(std::string_view text);
  // The record itself must be a JSON object.
  static void RequireObject(const In& v, const std::string& path);

  static void Read(const In& obj, const char* key, int& out, const std::string& path);
  static void Read(const In& obj, const char* key, int64_t& out, const std::string& path);
  static void Read(const In& obj, const char* key, float& out, const std::string& path);
  static void Read(const In& obj, const char* key, bool& out, const std::string& path);
  static void Read(const In& obj, const char* key, std::string& out, const std::string& path);
  static void Read(const In& obj, const char* key, std::vector<int>& out, const std::string& path);
  static void Read(const In& obj, const char* key, std::vector<std::string>& out, const std::string& path);

  // A nested record: Record::FromJson(const In&, const std::string& path).
  template <class Record>
  static void ReadRecord(const In& obj, const char* key, Record& out, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    const std::string at = Join(path, key);
    if (!it->is_object()) throw Error(at + " is not an object");
    out.FromJson(*it, at);
  }

  // A list of nested records; the stored list replaces the default one.
  template <class Record>
  static void ReadRecords(const In& obj, const char* key, std::deque<Record>& out, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    const std::string at = Join(path, key);
    if (!it->is_array()) throw Error(at + " is not a list");
    std::deque<Record> list;
    for (size_t i = 0; i < it->size(); ++i) {
      const In& item = (*it)[i];
      const std::string itemPath = at + "[" + std::to_string(i) + "]";
      if (!item.is_object()) throw Error(itemPath + " is not an object");
      Record r;
      r.FromJson(item, itemPath);
      list.push_back(std::move(r));
    }
    out = std::move(list);
  }

  template <class Record>
  static Out WriteRecords(const std::deque<Record>& list) {
    Out arr = Out::array();
    for (const Record& r : list) {
      Out o = Out::object();
      r.ToJson(o);
      arr.push_back(std::move(o));
    }
    return arr;
  }

  // A float as the JSON number of its shortest text (0.3f is written 0.3, not 0.30000001192092896).
  static Out FloatValue(float v);
};

}  // namespace game
